/*
 * Reads the one section of a machine file into a MachineFormat record and then tells the window
 * what changed. KeyReader wraps the IniFile with the value forms the keys use: flags, bounded
 * integers, characters, stored paths and folders. Each read helper fills one group of fields, and
 * ReadMachineKeys runs them after SetDefaultFolders so that folder keys fall back to folders below
 * the user data folder. LoadMachineFormat builds a fresh record that keeps only copy 2 of the
 * letter table from the old one, swaps it in, and then calls notifyLoaded, which reports to the
 * observer in a fixed order. ReadLetterFormats and ReadMacroCallTable read single tables again
 * from any machine's file.
 */
#include <string>

#include "base/text.h"
#include "format/machine_file.h"
#include "format/machine_values.h"

namespace varnek {

namespace {

// A longer "AddressOrder" value is cut to this many characters on read, not rejected.
constexpr size_t kAddressOrderLength = 32;
constexpr std::string_view kBadNumber = "Bad Format Settings Number";

// Reads the keys of the machine section in their value forms.
class KeyReader {
public:
  // Only references are held, so the IniFile and the text behind userDataDir must outlive the
  // reader.
  KeyReader(const IniFile& ini, std::string_view userDataDir) : m_ini(ini), m_userDataDir(userDataDir) {}

  std::string text(std::string_view key, std::string_view fallback = {}) const {
    return m_ini.ReadString(kMachineSection, key, fallback);
  }
  int integer(std::string_view key, int fallback) const { return m_ini.ReadInteger(kMachineSection, key, fallback); }
  // An integer that must lie in lo..hi; anything else gives the fallback.
  int integerIn(std::string_view key, int fallback, int lo, int hi) const {
    // An out-of-range value is replaced, not clamped: "PickTolerance" 20 with range 4..15 gives
    // the fallback 6, not 15.
    int v = integer(key, fallback);
    return v >= lo && v <= hi ? v : fallback;
  }
  // "Flag": "1" is on, anything else off.
  bool flag(std::string_view key) const { return text(key) == "1"; }
  // "bool": any integer but 0 is on.
  bool boolean(std::string_view key, bool fallback) const { return m_ini.ReadBool(kMachineSection, key, fallback); }
  double number(std::string_view key, double fallback) const {
    // A missing key gives the fallback at once. A present key's text goes to NumberValue with the
    // same fallback, unlike real(), which leaves everything to ReadFloat.
    if (!m_ini.ValueExists(kMachineSection, key)) return fallback;
    return NumberValue(text(key), fallback);
  }
  double real(std::string_view key, double fallback) const { return m_ini.ReadFloat(kMachineSection, key, fallback); }
  // First character of the value; `fallback` when empty.
  char character(std::string_view key, char fallback) const {
    std::string v = text(key);
    // An empty value gives the fallback. KeyWriter::character writes '\0' as an empty value, so a
    // saved CommentChar of '\0' reads back as '('.
    return v.empty() || v[0] == '\0' ? fallback : v[0];
  }
  std::string path(std::string_view key) const { return StoredPath(text(key)); }
  std::string folder(std::string_view key, std::string_view fallback) const {
    return FolderValue(text(key), m_userDataDir, fallback);
  }

private:
  const IniFile& m_ini;
  std::string_view m_userDataDir;
};

void readFolders(MachineFormat& f, const KeyReader& r) {
  // SetDefaultFolders has put the defaults in place.
  f.ncPathName = r.folder("NCPathName", f.ncPathName);
  // Unlike the folder keys, the extension has a fixed default and is taken as stored.
  f.ncExtension = r.text("NCExtension", "nc");
  f.cdlPathName = r.folder("CDLPathName", f.cdlPathName);
  f.dxfPathName = r.folder("DXFPathName", f.dxfPathName);
  f.igesPathName = r.folder("IGESPathName", f.igesPathName);
  f.toolPathName = r.folder("ToolPathName", f.toolPathName);
  f.picturePathName = r.folder("PicturePathName", f.picturePathName);
  f.scriptPathName = r.folder("ScriptPathName", f.scriptPathName);
  // The backup folder goes through StoredPath, not FolderValue, so it has no default and is not
  // based on the user data folder.
  f.backupPathName = r.path("BackupPathName");
  f.toolLibName = StoredPath(r.text("ToolLibName", "tools.txt"));
  std::string cad = r.text("CADFileType", "CDL");
  // Only "DXF" or "IGES" in any case choose those kinds; any other text, empty included, gives
  // Cdl.
  f.cadFileType = EqualsNoCase(cad, "DXF") ? CadFileType::Dxf : EqualsNoCase(cad, "IGES") ? CadFileType::Iges : CadFileType::Cdl;
}

void readDialect(MachineFormat& f, const KeyReader& r) {
  // A stored value outside 1..3 becomes 1 before the cast.
  f.systemType = static_cast<SystemType>(r.integerIn("SystemType", 1, 1, 3));
  f.arcType = r.integer("ArcType", 1);
  // Only "RAD" in any case selects radius; any other text keeps diameter.
  f.xAxisDiameter = !EqualsNoCase(r.text("XAxisDimension", "DIA"), "RAD");
  f.latheMinus = r.flag("LatheMinus");
  f.orientationVertical = EqualsNoCase(r.text("Orientation", "HORZ"), "VERT");
  f.twinTurrets = r.flag("TwinTurrets");
  f.twinEditors = r.flag("TwinEditors");
  f.codeFormat = static_cast<CodeFormat>(r.integer("CodeFormat", 0));
  f.fanucSyncStart = r.integer("FanucSyncStart", 500);
  f.gAndL = r.boolean("GANDL", false);
  f.commentChar = r.character("CommentChar", '(');
  // The default depends on commentChar, so that key must be read first: with '(' it is ')', with
  // ';' it is '\0'.
  f.endCommentChar = r.character("EndCommentChar", f.commentChar == '(' ? ')' : '\0');
  f.multiCommentChar = r.character("MultiCommentChar", ';');
  f.varPrefix = r.text("VarPrefix", "#");
  f.multiAddress = r.text("MultiAddress");
  f.addressOrder = r.text("AddressOrder").substr(0, kAddressOrderLength);
  f.ignoreChar = CodeListValue(r.text("IgnoreChar"));
  f.ignoreStr = CodeListValue(r.text("IgnoreStr"));
  f.gCodes = CodeListValue(r.text("GCodes"));
  f.mCodes = CodeListValue(r.text("MCodes"));
  for (int i = 0; i < 26; ++i) {
    char letter = static_cast<char>('A' + i);
    // Each letter A..Z is its own one-character key, and each has the same default text.
    f.letters1[i] = LetterFormatValue(letter, r.text(std::string_view(&letter, 1), "000.0000,1,0,0"));
  }
  f.rotaryAxis = {r.integer("RotaryA", 1), r.integer("RotaryB", 2), r.integer("RotaryC", 3)};
  std::string reverse = r.text("ReverseAxis", "0,0,0");
  std::string home = r.text("HomeXYZ", "100.0,100.0,100.0");
  for (int i = 0; i < 3; ++i) {
    // An axis is reversed only when its list item reads as exactly 1. For "1,0,0", only the first
    // axis is reversed.
    f.reverseAxis[i] = NumberValue(ListItem(reverse, i + 1), 0.0) == 1.0;
    // Each home coordinate falls back to 100.0 on its own, so "5,6" keeps 100.0 for the third.
    f.home[i] = NumberValue(ListItem(home, i + 1), 100.0);
  }
  f.mirror = {r.flag("MirrorX"), r.flag("MirrorY"), r.flag("MirrorZ")};
  f.metric = r.flag("Metric");
  f.maxArcError = r.real("MaxArcError", 0.0001);
  f.cornerRadius = r.number("CornerRadius", 0.003);
  for (int i = 0; i < kMacroCallCount; ++i) f.macroCalls[i] = MacroCallValue(r.text("Macro" + std::to_string(i + 1)));
  // The use flags are filled from the list and then two of them are forced off below.
  UseFlagsValue(r.text("Use", "1,1"), f.use);
  SyntaxFlagsValue(r.text("UseSyntax"), f.useSyntax);
  // Solid modeller link options are never carried over from one run to the next.
  f.use[kOptMoveAssembly] = false;
  f.use[kOptCutPartInSolidModeller] = false;
}

void readDisplay(MachineFormat& f, const KeyReader& r) {
  f.plotSpeed = r.integer("PlotSpeed", 50);
  // Values below 1 are raised to 1, so 0 or -5 both become 1. There is no upper limit.
  if (f.plotSpeed < 1) f.plotSpeed = 1;
  f.plotSpeedFactor = r.number("PlotSpeedFactor", 5.0);
  f.clipToolMargin = r.number("ClipToolMargin", 0.75);
  f.rapidCutoff = r.number("RapidCutoff", 0.05);
  f.feedCutoff = r.number("FeedCutoff", 0.03);
  f.rapidFeed = r.number("RapidFeed", 400.0);
  f.decelFactor = r.number("DecelFactor", 0.00002);
  f.maxRpm = r.number("MaxRPM", 3000.0);
  f.rotaryRapid = r.number("RotaryRapid", 2500.0);
  f.times = TimesValue(r.text("Times"));
  f.solidToolColor = r.integer("SolidToolColor", 0);
  f.solidLayer = r.integerIn("SolidLayer", 254, 1, 255);
  f.pickTolerance = r.integerIn("PickTolerance", 6, 4, 15);
  std::string views = r.text("Views");
  // Each view angle whose item cannot be read becomes 0.0.
  for (int i = 0; i < 3; ++i) f.views[i] = NumberValue(ListItem(views, i + 1), 0.0);
  f.backGroundColor = r.integer("BackGroundColor", 0);
  f.clipDraw = r.flag("ClipDraw");
  f.maxClip = r.integer("MaxClip", 0);
  f.mirrorLatheCad = r.flag("MirrorLatheCad");
  f.scheme = r.boolean("Scheme", false);
}

void readEditor(MachineFormat& f, const KeyReader& r) {
  f.fontName = r.text("FontName", "courier");
  f.fontSize = r.integer("FontSize", 12);
  std::string style = r.text("FontStyle", "0,0,0,0");
  // A font style item counts as on only when it is exactly "1".
  for (int i = 0; i < 4; ++i) f.fontStyle[i] = ListItem(style, i + 1) == "1";
  f.fontColor = r.integer("FontColor", 0);
  f.editWindowSize = r.integer("EditWindowSize", 20);
  f.showGutter = r.flag("ShowGutter");
  f.autoSpaces = r.flag("AutoSpaces");
  f.fileSaveStyle = r.integerIn("FileSaveStyle", 1, 1, 3);
  f.recallFiles = r.flag("RecallFiles");
  f.notifyEditor = r.boolean("NotifyEditor", false);
  f.solidCursor = r.boolean("SolidCursor", true);
  f.noSyncEditors = r.boolean("NoSyncEditors", false);
  f.startBlock = r.integer("StartBlock", 5);
  f.blockIncrement = r.integer("BlockIncrement", 5);
  f.highlight = HighlightValue(r.text("Highlight"));
  for (int i = 0; i < kToolBoxCount; ++i) f.toolBox[i] = r.text("ToolBox" + std::to_string(i + 1));
  f.saveToolbarPos = r.flag("SaveToolbarPos");
}

void readPrinting(MachineFormat& f, const KeyReader& r) {
  f.printFontName = r.text("PrintFontName", "Arial");
  f.printFontSize = r.integer("PrintFontSize", 11);
  f.printFontColor = r.integer("PrintFontColor", 0);
  std::string style = r.text("PrintFontStyle");
  // The style is searched for substrings, so any of the bracketed forms the save writes, such as
  // "[fsBold,fsItalic]" or "[,fsItalic]", read back; an empty value sets neither.
  f.printFontBold = style.find("fsBold") != std::string::npos;
  f.printFontItalic = style.find("fsItalic") != std::string::npos;
  f.printMargin = r.integer("PrintMargin", 5);
  f.printMono = r.flag("PrintMono");
  f.printColumns = r.integerIn("PrintColumns", 2, 1, 4);
  f.printPictures = r.boolean("PrintPictures", false);
  f.printHighlight = r.boolean("PrintHighlight", false);
  f.printStamp = r.boolean("PrintStamp", false);
  f.stamp = r.text("Stamp");
  f.stampColor = r.integer("StampColor", 8421504);
}

void readSerialAndExternal(MachineFormat& f, const KeyReader& r) {
  f.commPort = r.integer("CommPort", 2);
  f.commBaudRate = r.integer("CommBaudRate", 600);
  std::string parity = r.text("CommParity", "NONE");
  // Only "ODD" and "EVEN" in any case are kept; any other text gives 'N'.
  f.commParity = EqualsNoCase(parity, "ODD") ? 'O' : EqualsNoCase(parity, "EVEN") ? 'E' : 'N';
  f.commDataBits = r.integer("CommDataBits", 8);
  f.commStopBits = r.integer("CommStopBits", 1);
  f.commHandshake = r.integer("CommHandshake", 0);
  f.punchType = r.integer("PunchType", 1);
  f.punchWait = r.integer("PunchWait", 0);
  f.inchesLeader = r.integer("InchesLeader", 20);

  static constexpr std::string_view kAxisKeys[6] = {"SldwrksX", "SldwrksY", "SldwrksZ",
                                                     "SldwrksA", "SldwrksB", "SldwrksC"};
  for (int i = 0; i < 6; ++i) f.sldwrksAxis[i] = r.text(kAxisKeys[i]);
  f.autoCadProbe = r.boolean("AutoCADProbe", false);
  f.defaultScript = r.path("DefaultScript");
  f.customScript = r.path("CustomScript");
  // A CustomScript name that IsVbScriptName accepts forces type 3, whatever "CustomType" holds.
  f.customType = IsVbScriptName(f.customScript) ? 3 : r.integer("CustomType", 0);

  f.cadFile = r.path("CADFile");
  f.ncFile = r.path("NCFile");
  f.ncFile1 = r.path("NCFile1");
  f.ncFile2 = r.path("NCFile2");
  f.windowState = r.integer("WindowState", 0);
  f.startWidth = r.integer("StartWidth", 0);
  f.startHeight = r.integer("StartHeight", 0);
  f.startLeft = r.integer("StartLeft", 0);
  f.startTop = r.integer("StartTop", 0);
}

// Tells the window what changed, in the order of the load's steps.
void notifyLoaded(const MachineFormat& f, const std::string& previousToolLib, const LoadEnvironment& env) {
  // With no observer, the calls go to a local base-class object whose methods do nothing, so each
  // call below can be made without a null check.
  FormatObserver none;
  FormatObserver& o = env.observer != nullptr ? *env.observer : none;
  o.AnimationSpeedChanged(f.plotSpeed, f.plotSpeedFactor);
  o.SecondEditorShown(f.twinEditors);
  // Files that must not be opened stay as empty names in the record handed to RecallLastFiles.
  if (f.recallFiles) {
    RecalledFiles files;
    if (!env.drawingOnCommandLine) files.cadFile = f.cadFile;
    if (env.startUp && !env.ncFileOnCommandLine) files.ncFile = f.ncFile;
    if (f.TwoEditorsInUse()) {
      files.ncFile1 = f.ncFile1;
      files.ncFile2 = f.ncFile2;
    }
    o.RecallLastFiles(files);
  }
  o.EditorFontChanged(f);
  o.SystemTypeApplied(f.systemType);
  o.FlashTimerEnabled(f.Use(kOptFlashPathElement));
  o.FolderWatchEnabled(f.notifyEditor);
  if (!f.defaultScript.empty()) o.DefaultScriptLoaded(f.defaultScript);
  o.PreProcessorChanged(f.customScript, f.customType);
  o.FormatLoaded(f);
  // The name is compared with the one held before the load, so loading another machine with the
  // same tool library does not reread the list.
  if (f.toolLibName != previousToolLib) o.ToolListChanged(f.toolLibName);
}

}  // namespace

// A '/' is added unless the folder is empty. "/home/u" gives "/home/u/nc/"; an empty folder gives
// relative names such as "nc/", and the picture folder becomes empty.
void SetDefaultFolders(MachineFormat& f, std::string_view userDataDir) {
  std::string base(userDataDir);
  if (!base.empty() && base.back() != '/') base += '/';
  f.ncPathName = base + "nc/";
  f.cdlPathName = base + "cdl/";
  f.dxfPathName = base + "dxf/";
  f.igesPathName = base + "iges/";
  f.toolPathName = base + "tools/";
  f.picturePathName = base;
  f.scriptPathName = base + "scripts/";
}

// The folder defaults must be in place before readFolders, which uses them as its fallbacks.
void ReadMachineKeys(MachineFormat& format, const IniFile& ini, std::string_view userDataDir) {
  KeyReader r(ini, userDataDir);
  SetDefaultFolders(format, userDataDir);
  readFolders(format, r);
  readDialect(format, r);
  readDisplay(format, r);
  readEditor(format, r);
  readPrinting(format, r);
  readSerialAndExternal(format, r);
}

LoadResult LoadMachineFormat(MachineFormat& format, const MachineList& machines, int machine,
                             const LoadEnvironment& env) {
  // The number is checked first: a number outside the list has no file to name.
  if (!MachineList::ValidNumber(machine)) {
    env.ui.Inform(kBadNumber);
    return LoadResult::BadNumber;
  }
  const std::string& path = machines.Path(machine);
  IniFile ini;
  // A failed load still goes on. The empty IniFile makes every key take its default, and the
  // result is Defaults.
  bool opened = ini.Load(path);
  if (!opened) {
    env.ui.Inform("Can't Open ini File: \r\n Machine Format #" + std::to_string(machine) + " " + path + "\r\n" +
                  "Using Default Settings");
  }
  // A fresh record, so a field that ReadMachineKeys does not set gets MachineFormat's default, not
  // the old value. Copy 2 of the letter table is the one field carried over.
  MachineFormat next;
  next.letters2 = format.letters2;
  ReadMachineKeys(next, ini, env.userDataDir);
  // The name comes from the path's file name part, not from the "MachineName" key.
  next.machineName = FileNamePart(path);
  // Kept before the move replaces the record, for the tool list check in notifyLoaded.
  std::string previousToolLib = format.toolLibName;
  // The observers run only after the whole record is replaced, so each of them sees the new
  // values.
  format = std::move(next);
  notifyLoaded(format, previousToolLib, env);
  return opened ? LoadResult::Loaded : LoadResult::Defaults;
}

bool ReadLetterFormats(MachineFormat& format, int copy, const MachineList& machines, int machine, Ui& ui) {
  if (!MachineList::ValidNumber(machine)) {
    ui.Inform(kBadNumber);
    return false;
  }
  // Any copy number other than 2 fills copy 1.
  auto& table = copy == 2 ? format.letters2 : format.letters1;
  // Copy 2 of the current machine is taken from copy 1 in memory; the file is not read.
  if (copy == 2 && machine == machines.current) {
    table = format.letters1;
    return true;
  }
  IniFile ini;
  bool opened = ini.Load(machines.Path(machine));
  // With a missing file, all 26 letters still get the default format, and false is returned with
  // no message.
  for (int i = 0; i < 26; ++i) {
    char letter = static_cast<char>('A' + i);
    table[i] = LetterFormatValue(letter, ini.ReadString(kMachineSection, std::string_view(&letter, 1), "000.0000,1,0,0"));
  }
  return opened;
}

bool ReadMacroCallTable(MachineFormat& format, const MachineList& machines, int machine, Ui& ui) {
  if (!MachineList::ValidNumber(machine)) {
    ui.Inform(kBadNumber);
    return false;
  }
  IniFile ini;
  bool opened = ini.Load(machines.Path(machine));
  // A missing file gives every macro row the value read from empty text, and false is returned.
  for (int i = 0; i < kMacroCallCount; ++i)
    format.macroCalls[i] = MacroCallValue(ini.ReadString(kMachineSection, "Macro" + std::to_string(i + 1), ""));
  return opened;
}

}  // namespace varnek
