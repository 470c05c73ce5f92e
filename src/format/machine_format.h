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
};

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
  int codeFormat = 0;  // 0 Fanuc, 1 Heidenhain, 2 Okuma, 99 other
  int arcType = 1;
  std::string ignoreChar;  // raw list values
  std::string ignoreStr;

  MachineFormat() {
    for (int i = 0; i < 26; ++i) {
      letters1[i].letter = letters2[i].letter = static_cast<char>('A' + i);
    }
    use[kOptCodes] = use[kOptTools] = use[kOptKeepToolPath] = true;
  }
};

}  // namespace varnek
