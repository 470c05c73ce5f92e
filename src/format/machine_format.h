#pragma once

#include <array>
#include <string>

namespace varnek {

// Number format of one address letter.
struct LetterFormat {
  char letter = 'A';
  unsigned char integerPlaces = 3;
  unsigned char decimalPlaces = 4;
  bool decimalPoint = true;
  bool leadingZeros = false;
  bool trailingZeros = false;
  bool operator==(const LetterFormat&) const = default;
};

// One highlight rule of the editor colouring.
struct HighlightRule {
  char letter = ' ';  // ' ' when the rule has no letter
  int color = 0;      // 0 none, 1 red, 2 blue, 3 green, 4 magenta, 5 orange
  bool bold = false;
  bool operator==(const HighlightRule&) const = default;
};
inline constexpr int kHighlightRuleCount = 9;

// A text whose presence in a block adds time to the cycle time.
struct TimeString {
  std::string text;  // at most 6 characters; empty = unused
  double minutes = 0.0;
  bool operator==(const TimeString&) const = default;
};
inline constexpr int kTimeStringCount = 7;

// One row of the macro call table: a code (search "G" and value 65 means G65) that calls a program.
struct MacroCall {
  std::string search;  // at most 10 characters
  double value = 0.0;
  int program = 0;
  bool operator==(const MacroCall&) const = default;
};
inline constexpr int kMacroCallCount = 6;
inline constexpr int kToolBoxCount = 40;

// Default drawing file type.
enum class CadFileType : int { Dxf = 1, Cdl = 2, Iges = 3 };

// The 39 plotting options, by their 1-based number.
enum PlotOption : int {
  kOptCodes = 1,
  kOptTools = 2,
  kOptSubprograms = 3,
  kOptG92G50 = 4,
  kOptRotary = 5,
  kOptOffsets = 6,
  kOptBlockSkip = 7,
  kOptRapid45 = 9,
  kOptG52 = 10,
  kOptM00 = 11,
  kOptCrashCheck = 12,
  kOptClearLevelTime = 13,
  kOptStepSubs = 14,
  kOptSaveBackup = 15,
  kOptCheckSyntax = 16,
  kOptBreakpoints = 17,
  kOptUseHighlight = 18,
  kOptCutterComp = 19,
  kOptArcR = 20,
  kOptMoveAssembly = 21,
  kOptUpperCaseOnly = 22,
  kOptStopOnToolLoad = 23,
  kOptUseRevisions = 24,
  kOptDisplayToolInCad = 25,
  kOptSubtractSolids = 26,
  kOptTip = 27,
  kOptCutPartInSolidModeller = 28,
  kOptHighlightComments = 29,
  kOptFlashPathElement = 30,
  kOptGoHomeForNewTool = 31,
  kOptSkipNulls = 32,
  kOptPathColorEveryTool = 33,
  kOptKeepToolPath = 34,
  kOptPrintToolsReverseX = 38,
  kOptM01 = 39,
};
inline constexpr int kPlotOptionCount = 39;

// The 17 syntax warnings, by their 0-based index.
enum SyntaxWarning : int {
  kWarnG0WithFeed = 0,
  kWarnNoCoolant = 1,
  kWarnDoubleAddresses = 2,
  kWarnNoSpindle = 3,
  kWarnGCodeRange = 4,
  kWarnMCodeRange = 5,
  kWarnMismatchedComment = 6,
  kWarnMismatchedBrackets = 7,
  kWarnBadValue = 8,
  kWarnBadArc = 9,
  kWarnLetterO = 10,
  kWarnUseIgnore = 11,
  kWarnNoValue = 12,
  kWarnDecimalPoint = 13,
  kWarnNoSubprogram = 14,
  kWarnVariableHints = 15,
  kWarnNoG40 = 16,
};
inline constexpr int kSyntaxWarningCount = 17;

enum class SystemType : int { Lathe = 1, Mill = 2, Edm = 3 };
// The dialect the programs are written in ("CodeFormat"). A machine file may hold any number;
// one outside these is kept as it is and behaves as Other.
enum class CodeFormat : int { Fanuc = 0, Heidenhain = 1, Okuma = 2, Other = 99 };

// The record of the current machine's dialect and preferences, filled from its machine file.
// Every field starts at its documented default.
struct MachineFormat {
  // Plotting options 1..39 (index 0 unused) and syntax warnings 0..16.
  std::array<bool, kPlotOptionCount + 1> use{};
  std::array<bool, kSyntaxWarningCount> useSyntax{};
  bool Use(int option) const { return option >= 1 && option <= kPlotOptionCount && use[option]; }
  bool Syntax(int warning) const { return warning >= 0 && warning < kSyntaxWarningCount && useSyntax[warning]; }
  // A syntax warning is active only while "Check Syntax" is on.
  bool SyntaxActive(int warning) const { return Use(kOptCheckSyntax) && Syntax(warning); }

  // Address format table: copy 1 (current machine) and copy 2 (Reformat target), 'A'..'Z'.
  std::array<LetterFormat, 26> letters1{};
  std::array<LetterFormat, 26> letters2{};
  const LetterFormat& Letter(char c, int copy = 1) const {
    const auto& table = copy == 2 ? letters2 : letters1;
    return table[(c >= 'A' && c <= 'Z') ? c - 'A' : 0];
  }

  // Comments and variables.
  char commentChar = '(';
  char endCommentChar = ')';  // '\0' when there is none
  char multiCommentChar = ';';
  std::string varPrefix = "#";

  // Dialect.
  SystemType systemType = SystemType::Lathe;
  CodeFormat codeFormat = CodeFormat::Fanuc;
  int arcType = 1;
  std::string ignoreChar;  // raw list values
  std::string ignoreStr;

  // Everything below is additional machine-file state. Lists (gCodes, mCodes, and ignoreChar and
  // ignoreStr above) hold the list text "item,item," as ListItem reads it: items up to the first
  // empty one, each at most 6 characters. Tables are 0-based: highlight[0] is rule 1,
  // toolBox[0] is "ToolBox1", macroCalls[0] is "Macro1", times[0] the first pair.

  // Folders (each with a trailing "/", except an empty backupPathName) and files.
  std::string ncPathName;
  std::string ncExtension = "nc";  // without "."
  std::string cdlPathName;
  std::string dxfPathName;
  std::string igesPathName;
  std::string toolPathName;
  std::string picturePathName;
  std::string scriptPathName;
  std::string backupPathName;
  std::string toolLibName = "tools.txt";
  CadFileType cadFileType = CadFileType::Cdl;

  // More of the dialect.
  bool xAxisDiameter = true;        // "XAxisDimension": lathe X words are diameters (DIA) or radii (RAD)
  bool latheMinus = false;
  bool orientationVertical = false;  // "Orientation" VERT; a mill is always drawn horizontally
  bool twinTurrets = false;
  bool twinEditors = false;
  int fanucSyncStart = 500;
  bool gAndL = false;                // "GANDL": G2/G3 exchanged and I, J, K negated on reading
  std::string multiAddress;
  std::string addressOrder;          // at most 32 characters
  std::string gCodes;                // list
  std::string mCodes;                // list
  std::array<int, 3> rotaryAxis{1, 2, 3};          // "RotaryA/B/C": 1 X, 2 Y, 3 Z
  std::array<bool, 3> reverseAxis{};               // reverse rotation around X, Y, Z
  std::array<bool, 3> mirror{};                    // "MirrorX/Y/Z"
  std::array<double, 3> home{100.0, 100.0, 100.0};  // "HomeXYZ"
  bool metric = false;
  double maxArcError = 0.0001;
  double cornerRadius = 0.003;
  std::array<MacroCall, kMacroCallCount> macroCalls{};

  // Plotting, time and display.
  int plotSpeed = 50;  // at least 1
  double plotSpeedFactor = 5.0;
  double clipToolMargin = 0.75;
  double rapidCutoff = 0.05;
  double feedCutoff = 0.03;
  double rapidFeed = 400.0;
  double decelFactor = 0.00002;
  double maxRpm = 3000.0;
  double rotaryRapid = 2500.0;
  std::array<TimeString, kTimeStringCount> times{};
  int solidToolColor = 0;  // 0 black, 1 current colour, 2 change each tool
  int solidLayer = 254;    // 1..255
  int pickTolerance = 6;   // pixels, 4..15
  std::array<double, 3> views{};  // user view rotation around X, Y, Z in degrees
  int backGroundColor = 0;
  bool clipDraw = false;
  int maxClip = 0;
  bool mirrorLatheCad = false;
  bool scheme = false;

  // Editor.
  std::string fontName = "courier";
  int fontSize = 12;
  std::array<bool, 4> fontStyle{};  // bold, italic, underline, strike-out
  int fontColor = 0;
  int editWindowSize = 20;
  bool showGutter = false;
  bool autoSpaces = false;
  int fileSaveStyle = 1;  // 1 CR LF, 2 CR, 3 LF
  bool recallFiles = false;
  bool notifyEditor = false;
  bool solidCursor = true;
  bool noSyncEditors = false;
  int startBlock = 5;
  int blockIncrement = 5;
  std::array<HighlightRule, kHighlightRuleCount> highlight{};
  std::array<std::string, kToolBoxCount> toolBox{};
  bool saveToolbarPos = false;

  // Printing.
  std::string printFontName = "Arial";
  int printFontSize = 11;
  int printFontColor = 0;
  bool printFontBold = false;
  bool printFontItalic = false;
  int printMargin = 5;
  bool printMono = false;
  int printColumns = 2;  // 1..4
  bool printPictures = false;
  bool printHighlight = false;
  bool printStamp = false;
  std::string stamp;
  int stampColor = 8421504;  // grey 128, 128, 128

  // Serial port, kept and written back unchanged.
  int commPort = 2;
  int commBaudRate = 600;
  char commParity = 'N';  // N, O or E
  int commDataBits = 8;
  int commStopBits = 1;
  int commHandshake = 0;
  int punchType = 1;
  int punchWait = 0;
  int inchesLeader = 20;

  // External programs and scripts.
  std::array<std::string, 6> sldwrksAxis{};  // "SldwrksX", "SldwrksY", "SldwrksZ", "SldwrksA", "SldwrksB", "SldwrksC"
  bool autoCadProbe = false;
  std::string defaultScript;
  std::string customScript;
  int customType = 0;  // 0 script, 1 ActiveX, 3 VBScript

  // Values of the last run.
  std::string cadFile;
  std::string ncFile;
  std::string ncFile1;
  std::string ncFile2;
  int windowState = 0;
  int startWidth = 0;
  int startHeight = 0;
  int startLeft = 0;
  int startTop = 0;
  // File name of the machine file this record was loaded from.
  std::string machineName;

  // Two editors are in use: twin turrets written in the Fanuc format, or two editors without turrets.
  bool TwoEditorsInUse() const { return twinTurrets ? IsFanuc() : twinEditors; }

  // The dialect decisions: every part asks these rather than comparing the code format itself.
  bool IsFanuc() const { return codeFormat == CodeFormat::Fanuc; }
  bool IsHeidenhain() const { return codeFormat == CodeFormat::Heidenhain; }
  bool IsOkuma() const { return codeFormat == CodeFormat::Okuma; }

  bool operator==(const MachineFormat&) const = default;

  MachineFormat() {
    for (int i = 0; i < 26; ++i) {
      letters1[i].letter = letters2[i].letter = static_cast<char>('A' + i);
    }
    use[kOptCodes] = use[kOptTools] = use[kOptKeepToolPath] = true;
  }
};

}  // namespace varnek
