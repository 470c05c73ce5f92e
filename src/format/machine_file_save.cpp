/*
 * Writes a MachineFormat record back into a machine file that already exists. KeyWriter turns
 * fields into the text forms the reader expects, and the four write helpers set every saved key in
 * a fixed order when WriteMachineKeys runs them in turn. SaveMachineFormatTo and SaveEditorFont
 * both load the existing file first, change only their own keys in the loaded IniFile and then
 * save it whole. Any key they do not write keeps its stored value: the font keys on a full save,
 * and everything else on a font save. A failure to read or to write gives the same "Can't Open ini
 * File" message.
 */
#include <string>

#include "base/text.h"
#include "format/machine_file.h"
#include "format/machine_values.h"

namespace varnek {

namespace {

// Writes keys of the machine section in their value forms.
class KeyWriter {
public:
  // Only a reference is held, so the IniFile must outlive the writer.
  explicit KeyWriter(IniFile& ini) : m_ini(ini) {}

  void text(std::string_view key, std::string_view value) { m_ini.WriteString(kMachineSection, key, value); }
  void integer(std::string_view key, int value) { m_ini.WriteInteger(kMachineSection, key, value); }
  // Written as "1" or "0", the only forms the reader's flag() tells apart.
  void flag(std::string_view key, bool on) { text(key, on ? "1" : "0"); }
  // Plain form; DecelFactor and MaxArcError use FormatGeneral instead.
  void number(std::string_view key, double value) { text(key, FormatPlain(value)); }
  // '\0' is written as an empty value, which reads back as the key's fallback. After CommentChar
  // ';', an empty "EndCommentChar" reads back as '\0' again.
  void character(std::string_view key, char c) { text(key, c == '\0' ? std::string() : std::string(1, c)); }
  // Lets writeTablesAndOptions see the value already in the file.
  const IniFile& ini() const { return m_ini; }

private:
  IniFile& m_ini;
};

// HomeXYZ form: three values joined by commas, with no trailing comma.
std::string threeGeneral(const std::array<double, 3>& v) {
  return FormatGeneral(v[0]) + "," + FormatGeneral(v[1]) + "," + FormatGeneral(v[2]);
}

// Views form: every value is followed by a comma, "0,0,0,". The reader takes only items 1..3.
std::string threePlainEach(const std::array<double, 3>& v) {
  return FormatPlain(v[0]) + "," + FormatPlain(v[1]) + "," + FormatPlain(v[2]) + ",";
}

// Cdl and any other value are written as "CDL", which is also the reader's default.
const char* cadFileTypeText(CadFileType t) {
  switch (t) {
    case CadFileType::Dxf:
      return "DXF";
    case CadFileType::Iges:
      return "IGES";
    default:
      return "CDL";
  }
}

// Any parity other than 'O' or 'E' is written as "NONE".
const char* parityText(char p) {
  return p == 'O' ? "ODD" : p == 'E' ? "EVEN" : "NONE";
}

void writeFoldersAndMachine(const MachineFormat& f, KeyWriter& w, std::string_view fileName) {
  w.text("NCExtension", f.ncExtension);
  // The reader ignores this key and takes the machine name from the file's path.
  w.text("MachineName", fileName);
  w.text("NCPathName", FolderText(f.ncPathName));
  w.text("CDLPathName", FolderText(f.cdlPathName));
  w.text("DXFPathName", FolderText(f.dxfPathName));
  w.text("IGESPathName", FolderText(f.igesPathName));
  w.text("ToolPathName", FolderText(f.toolPathName));
  w.text("PicturePathName", FolderText(f.picturePathName));
  w.text("ScriptPathName", FolderText(f.scriptPathName));
  w.text("BackupPathName", FolderText(f.backupPathName));
  w.text("ToolLibName", f.toolLibName);
  w.integer("BackGroundColor", f.backGroundColor);
  w.text("CADFileType", cadFileTypeText(f.cadFileType));
  w.text("Orientation", f.orientationVertical ? "VERT" : "HORZ");
  w.text("XAxisDimension", f.xAxisDiameter ? "DIA" : "RAD");
  w.integer("PlotSpeed", f.plotSpeed);
  w.flag("MirrorX", f.mirror[0]);
  w.flag("MirrorY", f.mirror[1]);
  w.flag("MirrorZ", f.mirror[2]);
  w.text("HomeXYZ", threeGeneral(f.home));
  w.integer("CommPort", f.commPort);
  w.integer("CommBaudRate", f.commBaudRate);
  w.text("CommParity", parityText(f.commParity));
  w.integer("CommDataBits", f.commDataBits);
  w.integer("CommStopBits", f.commStopBits);
  w.integer("CommHandshake", f.commHandshake);
  w.integer("PunchType", f.punchType);
  w.integer("PunchWait", f.punchWait);
  w.integer("InchesLeader", f.inchesLeader);
}

void writeMotionAndDialect(const MachineFormat& f, KeyWriter& w) {
  w.number("PlotSpeedFactor", f.plotSpeedFactor);
  w.number("ClipToolMargin", f.clipToolMargin);
  w.number("CornerRadius", f.cornerRadius);
  w.integer("SolidToolColor", f.solidToolColor);
  w.text("DecelFactor", FormatGeneral(f.decelFactor));
  w.number("MaxRPM", f.maxRpm);
  w.integer("PrintMargin", f.printMargin);
  w.integer("EditWindowSize", f.editWindowSize);
  w.number("RapidCutoff", f.rapidCutoff);
  w.number("RapidFeed", f.rapidFeed);
  w.number("FeedCutoff", f.feedCutoff);
  w.integer("BlockIncrement", f.blockIncrement);
  w.integer("StartBlock", f.startBlock);
  // Written as its integer; on read, only 1..3 are accepted.
  w.integer("SystemType", static_cast<int>(f.systemType));
  w.number("RotaryRapid", f.rotaryRapid);
  w.integer("RotaryA", f.rotaryAxis[0]);
  w.integer("RotaryB", f.rotaryAxis[1]);
  w.integer("RotaryC", f.rotaryAxis[2]);
  w.integer("ArcType", f.arcType);
  w.integer("SolidLayer", f.solidLayer);
  w.flag("LatheMinus", f.latheMinus);
  w.flag("TwinTurrets", f.twinTurrets);
  w.flag("TwinEditors", f.twinEditors);
  w.flag("RecallFiles", f.recallFiles);
  w.integer("FileSaveStyle", f.fileSaveStyle);
  w.integer("CodeFormat", static_cast<int>(f.codeFormat));
  w.flag("MirrorLatheCad", f.mirrorLatheCad);
  // Written whole; the reader keeps only the first 32 characters.
  w.text("AddressOrder", f.addressOrder);
  w.character("CommentChar", f.commentChar);
  w.character("EndCommentChar", f.endCommentChar);
  w.text("MultiAddress", f.multiAddress);
  // The code lists go through the same CodeListValue conversion that the reader applies.
  w.text("GCodes", CodeListValue(f.gCodes));
  w.text("MCodes", CodeListValue(f.mCodes));
  w.text("IgnoreChar", CodeListValue(f.ignoreChar));
  w.text("IgnoreStr", CodeListValue(f.ignoreStr));
}

void writeExternalAndPrinting(const MachineFormat& f, KeyWriter& w) {
  static constexpr std::string_view kAxisKeys[6] = {"SldwrksX", "SldwrksY", "SldwrksZ",
                                                    "SldwrksA", "SldwrksB", "SldwrksC"};
  for (int i = 0; i < 6; ++i) w.text(kAxisKeys[i], f.sldwrksAxis[i]);
  w.text("VarPrefix", f.varPrefix);
  // A type of 3 forced by a VB script name is written back as 3.
  w.text("CustomScript", f.customScript);
  w.integer("CustomType", f.customType);
  w.flag("PrintMono", f.printMono);
  w.integer("FanucSyncStart", f.fanucSyncStart);
  w.text("PrintFontName", f.printFontName);
  w.integer("PrintFontSize", f.printFontSize);
  w.integer("PrintFontColor", f.printFontColor);
  // Gives "[fsBold,fsItalic]", "[fsBold]", "[,fsItalic]" or "[]"; the reader only searches for the
  // two words.
  w.text("PrintFontStyle",
         std::string("[") + (f.printFontBold ? "fsBold" : "") + (f.printFontItalic ? ",fsItalic" : "") + "]");
  w.text("Stamp", f.stamp);
  w.integer("StampColor", f.stampColor);
  w.flag("ClipDraw", f.clipDraw);
  w.flag("Metric", f.metric);
  w.flag("SaveToolbarPos", f.saveToolbarPos);
  w.flag("ShowGutter", f.showGutter);
  w.flag("AutoSpaces", f.autoSpaces);
}

void writeTablesAndOptions(const MachineFormat& f, KeyWriter& w) {
  // A command that became empty is cleared in the file; keys never used are not added.
  for (int i = 0; i < kToolBoxCount; ++i) {
    std::string key = "ToolBox" + std::to_string(i + 1);
    // An empty ToolBox3 that is missing from the file is not written. An empty ToolBox3 that has a
    // stored value is written as empty.
    if (!f.toolBox[i].empty() || !w.ini().ReadString(kMachineSection, key, "").empty())
      w.text(key, f.toolBox[i]);
  }
  w.text("ReverseAxis", std::string(f.reverseAxis[0] ? "1," : "0,") + (f.reverseAxis[1] ? "1," : "0,") +
                            (f.reverseAxis[2] ? "1" : "0"));
  // The flags from entry 1 onward are saved, kPlotOptionCount of them; entry 0 of use is not
  // written.
  w.text("Use", FlagsText(f.use.data() + 1, kPlotOptionCount));
  w.text("UseSyntax", FlagsText(f.useSyntax.data(), kSyntaxWarningCount));
  w.text("Views", threePlainEach(f.views));
  w.text("MaxArcError", FormatGeneral(f.maxArcError));
  w.text("Highlight", HighlightText(f.highlight));
  w.flag("NotifyEditor", f.notifyEditor);
  std::string times = TimesText(f.times);
  // An empty times text writes nothing, so any value already stored for "Times" stays in the file.
  if (!times.empty()) w.text("Times", times);
  for (int i = 0; i < kMacroCallCount; ++i)
    w.text("Macro" + std::to_string(i + 1), MacroCallText(f.macroCalls[i]));
  for (int i = 0; i < 26; ++i) {
    char letter = static_cast<char>('A' + i);
    // Only copy 1 of the letter table is saved; copy 2 is never written.
    w.text(std::string_view(&letter, 1), LetterFormatText(f.letters1[i]));
  }
  w.integer("PrintColumns", f.printColumns);
  w.flag("PrintPictures", f.printPictures);
  w.flag("PrintHighlight", f.printHighlight);
  w.flag("PrintStamp", f.printStamp);
}

// Reads the file that is to be changed; it must already exist. Two attempts, as a file that is
// being replaced by another program may be missing for a moment.
bool openExisting(IniFile& ini, const std::string& path, Ui& ui) {
  // The two attempts follow each other at once, with no wait between them.
  for (int attempt = 0; attempt < 2; ++attempt)
    if (ini.Load(path)) return true;
  ui.Inform("Can't Open ini File: " + path);
  return false;
}

// The file is written whole, keys not changed by this save included.
bool saveOrReport(const IniFile& ini, const std::string& path, Ui& ui) {
  if (ini.Save(path)) return true;
  ui.Inform("Can't Open ini File: " + path);
  return false;
}

}  // namespace

// Several keys the reader takes are not written here, such as CADFile, NCFile, WindowState,
// PickTolerance, DefaultScript and the font keys, so their stored values stay as they are.
void WriteMachineKeys(const MachineFormat& format, IniFile& ini, std::string_view fileName) {
  KeyWriter w(ini);
  writeFoldersAndMachine(format, w, fileName);
  writeMotionAndDialect(format, w);
  writeExternalAndPrinting(format, w);
  writeTablesAndOptions(format, w);
}

bool SaveMachineFormatTo(const MachineFormat& format, const std::string& path, Ui& ui) {
  IniFile ini;
  if (!openExisting(ini, path, ui)) return false;
  // "MachineName" gets the file name part of the target path.
  WriteMachineKeys(format, ini, FileNamePart(path));
  return saveOrReport(ini, path, ui);
}

bool SaveMachineFormat(const MachineFormat& format, const MachineList& machines, Ui& ui) {
  // The file of the current machine in the list is written.
  return SaveMachineFormatTo(format, machines.Path(machines.current), ui);
}

bool SaveEditorFont(const MachineFormat& format, const MachineList& machines, Ui& ui) {
  const std::string& path = machines.Path(machines.current);
  IniFile ini;
  if (!openExisting(ini, path, ui)) return false;
  // Only the four font keys change; the rest of the loaded file is saved back as read.
  WriteEditorFontKeys(format, ini);
  return saveOrReport(ini, path, ui);
}

void WriteEditorFontKeys(const MachineFormat& format, IniFile& ini) {
  KeyWriter w(ini);
  w.text("FontName", format.fontName);
  w.integer("FontSize", format.fontSize);
  std::string style;
  // Produces a form like "1,0,0,1", whose items the reader takes as on only when they are exactly
  // "1".
  for (int i = 0; i < 4; ++i) style += std::string(i ? "," : "") + (format.fontStyle[i] ? "1" : "0");
  w.text("FontStyle", style);
  w.integer("FontColor", format.fontColor);
}

}  // namespace varnek
