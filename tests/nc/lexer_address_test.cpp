// Address values: plain, bracketed and assignment readings, implied decimals, warnings.
#include <gtest/gtest.h>

#include <string>

#include "base/headless_ui.h"
#include "lexer_test_support.h"
#include "nc/lexer.h"

namespace varnek {
namespace {

struct ValueCase {
  const char* line;
  const char* address;
  int mode;
  double expected;
};

void checkValues(LexerSetup& s, std::initializer_list<ValueCase> cases) {
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(s.lexer.AddressValue(c.address, c.line, c.mode), c.expected)
        << c.address << " in \"" << c.line << "\" mode " << c.mode;
  }
}

TEST(LexerAddressValue, PlainValues) {
  LexerSetup s;
  checkValues(s, {
      {"G01 X1.5 Y2.", "X", 1, 1.5},
      {"G01 X1.5 Y2.", "Y", 1, 2.0},
      {"G01 X1.5 Y2.", "G", 0, 1.0},
      {"X1.5Y2.", "X", 1, 1.5},  // the plain value stops at the Y
      {"X 1.5", "X", 1, 1.5},    // a blank is allowed
      {"X1.5   ", "X", 1, 1.5},
      {"X-.5", "X", 1, -0.5},
      {"X1.5E3", "X", 1, 1.5},   // "E" ends the value
      {"X2*3 Y1", "X", 0, 6.0},
      {"X1/4", "X", 0, 0.25},
      {"X1+2", "X", 0, 3.0},
      {"G01 Y1", "X", 1, 0.0},    // a missing address reads as 0
      {"G01 X1", "", 0, 0.0},
      {"X1 X2", "X", 0, 1.0},     // the first occurrence
      {"(TPR 5.5)", "TPR", 0, 5.5},
      {"T0101", "T", 1, 101.0},
  });
}

TEST(LexerAddressValue, ImpliedDecimalsInCoordinateMode) {
  LexerSetup s;
  // Every implied-decimal letter, and letters without implied decimals.
  for (char c : std::string("CFIJKRUVWXYZ")) {
    std::string line = std::string("G01 ") + c + "25";
    EXPECT_DOUBLE_EQ(s.lexer.AddressValue(c, line, kModeCoordinate), 0.0025) << c;
    EXPECT_DOUBLE_EQ(s.lexer.AddressValue(c, line, kModePlain), 25.0) << c;
    line = std::string("G01 ") + c + "25.";
    EXPECT_DOUBLE_EQ(s.lexer.AddressValue(c, line, kModeCoordinate), 25.0) << c;
  }
  for (char c : std::string("ABDEHLMNOPQST")) {
    std::string line = std::string(1, c) + "25";
    EXPECT_DOUBLE_EQ(s.lexer.AddressValue(c, line, kModeCoordinate), 25.0) << c;
  }
  checkValues(s, {
      {"X2", "X", 1, 0.0002},
      {"X2.", "X", 1, 2.0},
      {"X-[2*3]", "X", 1, -0.0006},  // the bracket text has no point
      {"X-[2*3]", "X", 0, -6.0},
      {"X[1+1]", "X", 1, 0.0002},
      {"X[1.5+1]", "X", 1, 2.5},
      {"#1=2", "=", 1, 2.0},  // only letters have implied decimals
  });
}

TEST(LexerAddressValue, ImpliedDecimalsFollowTheLetterFormat) {
  struct Case {
    int integerPlaces, decimalPlaces;
    bool point;
    double expected;
  };
  const Case cases[] = {
      {3, 0, true, 25.0},      // a whole-number format with a point reads whole numbers
      {1, 0, true, 25.0},
      {3, 0, false, 0.0025},   // without the point the rule stays
      {0, 0, true, 0.0025},    // nor without integer places
      {3, 3, true, 0.0025},    // the division is always by 10000
  };
  for (const auto& c : cases) {
    LexerSetup s;
    auto& x = s.format.letters1['X' - 'A'];
    x.integerPlaces = static_cast<unsigned char>(c.integerPlaces);
    x.decimalPlaces = static_cast<unsigned char>(c.decimalPlaces);
    x.decimalPoint = c.point;
    s.format.letters2['X' - 'A'].decimalPlaces = 0;  // copy 2 plays no part in reading
    EXPECT_DOUBLE_EQ(s.lexer.AddressValue('X', "X25", kModeCoordinate), c.expected)
        << c.integerPlaces << "," << c.decimalPlaces << "," << c.point;
    EXPECT_DOUBLE_EQ(s.lexer.AddressValue('Y', "Y25", kModeCoordinate), 0.0025);
  }
}

TEST(LexerAddressValue, BracketsAndAssignments) {
  LexerSetup s;
  s.variables.SetVariable(1, 2.0);
  s.variables.SetVariable(2, 0.0);
  checkValues(s, {
      {"X[[1+2]*2] Y5", "X", 0, 6.0},
      {"X [2] Y5", "X", 0, 2.0},       // "[" as the second character
      {"X[2]*3", "X", 0, 2.0},         // cut after the bracket that closes the first "["
      {"X[1+2]]", "X", 0, 3.0},
      {"X[#1*2]", "X", 1, 4.0},        // "2." from the variable carries a point
      {"X[#2+1]", "X", 1, 1.0},
      {"X[#1]Y[#1+1]", "Y", 0, 3.0},
      {"X-[#1]", "X", 0, -2.0},
      {"#1=[2+3]*2", "=", 0, 10.0},
      {"#3=[1+[2*2]]/5", "=", 0, 1.0},
      {"#3=SQRT[16]", "=", 0, 4.0},
  });
  // A plain value does not take a variable reference: those blocks are substituted first.
  EXPECT_DOUBLE_EQ(s.lexer.AddressValue('X', "X#1", kModeCoordinate), 0.0);
  std::string substituted = s.lexer.SubstituteVariables("X#1");
  EXPECT_EQ(substituted, "X2.");
  EXPECT_DOUBLE_EQ(s.lexer.AddressValue('X', substituted, kModeCoordinate), 2.0);
}

TEST(LexerAddressValue, VariableNumberMode) {
  LexerSetup s;
  checkValues(s, {
      {"#12=5", "#", 4, 12.0},
      {"#12 +5", "#", 4, 12.0},  // a blank ends the number in this mode
      {"#12*2", "#", 4, 12.0},
      {"#12*2", "#", 0, 24.0},
      {"#-3", "#", 4, -3.0},
      {"#3/2", "#", 4, 1.5},
  });
}

TEST(LexerAddressValue, MathErrorsReadAsZeroWithoutQuestion) {
  LexerSetup s;
  s.format.use[kOptCheckSyntax] = true;
  s.format.useSyntax[kWarnBadValue] = true;
  s.format.useSyntax[kWarnNoValue] = true;
  EXPECT_DOUBLE_EQ(s.lexer.AddressValue('X', "X1/0", kModePlain), 0.0);
  EXPECT_DOUBLE_EQ(s.lexer.AddressValue('X', "X[SQRT[-1]]", kModePlain), 0.0);
  EXPECT_TRUE(s.ui.warnings().empty());
}

struct WarningCase {
  const char* line;
  const char* address;
  bool noValue, badValue;  // the two syntax warnings
  const char* message;     // "" when no question is asked
};

TEST(LexerAddressValue, Warnings) {
  const WarningCase cases[] = {
      {"G01 X", "X", true, false, "No Value for Address X\r\nG01 X"},
      {"G01 X  ", "X", true, false, "No Value for Address X\r\nG01 X  "},  // the line as given
      {"G01 X Y2", "X", true, false, ""},  // the blank is kept: a bad value, not a missing one
      {"G01 X Y2", "X", false, true, "Bad Character in Value\r\nG01 X Y2"},
      {"G01 XABC", "X", true, false, "No Value for Address X\r\nG01 XABC"},
      {"X#1", "X", true, true, "No Value for Address X\r\nX#1"},
      {"(TPR)", "TPR", true, false, "No Value for Address TPR\r\n(TPR)"},
      {"G01 X", "X", false, true, ""},
      {"G01 X1+", "X", true, false, ""},
      {"G01 X1+", "X", false, true, "Bad Character in Value\r\nG01 X1+"},
      {"X[1+2 Y5", "X", false, true, "Bad Character in Value\r\nX[1+2 Y5"},  // never closed
      {"X[1+A]", "X", false, true, "Bad Character in Value\r\nX[1+A]"},
      {"G01 Y1", "X", true, true, ""},  // a missing address is no error
      {"G01 X1.5", "X", true, true, ""},
  };
  for (const auto& c : cases) {
    LexerSetup s;
    s.format.use[kOptCheckSyntax] = true;
    s.format.useSyntax[kWarnNoValue] = c.noValue;
    s.format.useSyntax[kWarnBadValue] = c.badValue;
    const double before = s.lexer.AddressValue(c.address, c.line, kModeCoordinate);
    const auto warnings = s.ui.warnings();
    if (*c.message) {
      ASSERT_EQ(warnings.size(), 1u) << c.line;
      EXPECT_EQ(warnings[0], c.message);
      EXPECT_DOUBLE_EQ(before, 0.0);
    } else {
      EXPECT_TRUE(warnings.empty()) << c.line << ": " << (warnings.empty() ? "" : warnings[0]);
    }
    EXPECT_FALSE(s.flags.abort);

    // Without "Check Syntax" nothing is asked.
    s.ui.ClearMessages();
    s.format.use[kOptCheckSyntax] = false;
    EXPECT_DOUBLE_EQ(s.lexer.AddressValue(c.address, c.line, kModeCoordinate), before) << c.line;
    EXPECT_TRUE(s.ui.warnings().empty()) << c.line;
  }
}

TEST(LexerAddressValue, AnswersAndAbort) {
  struct Case {
    WarningAnswer policy;
    bool suppressed;
    size_t asked;
    bool abort;
  };
  const Case cases[] = {
      {WarningAnswer::Ok, false, 1, false},
      {WarningAnswer::Cancel, false, 1, true},
      {WarningAnswer::NotAsked, false, 1, false},
      {WarningAnswer::Cancel, true, 0, false},  // suppressed warnings are not asked at all
  };
  for (const auto& c : cases) {
    for (const char* line : {"G01 X", "G01 X1+"}) {
      LexerSetup s;
      s.ui.SetPolicy(c.policy);
      s.flags.warningsSuppressed = c.suppressed;
      s.format.use[kOptCheckSyntax] = true;
      s.format.useSyntax[kWarnNoValue] = true;
      s.format.useSyntax[kWarnBadValue] = true;
      EXPECT_DOUBLE_EQ(s.lexer.AddressValue('X', line, kModeCoordinate), 0.0);
      EXPECT_EQ(s.ui.warnings().size(), c.asked) << line;
      EXPECT_EQ(s.flags.abort, c.abort) << line;
    }
  }
}

}  // namespace
}  // namespace varnek
