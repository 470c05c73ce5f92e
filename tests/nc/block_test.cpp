// The block record: letters found once, and word values read as AddressValue reads them.
#include "nc/block.h"

#include <gtest/gtest.h>

#include <string>

#include "lexer_test_support.h"
#include "nc/lexer.h"

namespace varnek {
namespace {

TEST(Block, ScanFindsEachLetterAndItsFirstWord) {
  Block block;
  const std::string text = "N10 G1 X1.5 Y-2 X3 O:5";
  block.Scan(text);
  for (char c = 'A'; c <= 'Z'; ++c) {
    const bool present = text.find(c) != std::string::npos;
    EXPECT_EQ(block.Has(c), present) << c;
    if (present) {
      EXPECT_EQ(block.FirstAt(Block::LetterIndex(c)), text.find(c)) << c;
    }
  }
  EXPECT_TRUE(block.Has(':'));
  EXPECT_FALSE(block.Has('x'));
  EXPECT_FALSE(block.Has('#'));
  block.Drop(1u << ('X' - 'A'));
  EXPECT_FALSE(block.Has('X'));
  EXPECT_TRUE(block.Has('Y'));
  block.Scan("");
  EXPECT_EQ(block.letters(), 0u);
}

// Every letter's value, in both reading modes, read twice (the second time from the record), is
// the value AddressValue reads in the same text.
TEST(Block, WordValuesAreTheLexersAddressValues) {
  const char* lines[] = {
      "G01 X1.5 Y2. Z-.25 F100",
      "X25 Y25. I-7 J+4 K0 R12",      // implied decimals and signs
      "G1 X[1+2.] Y[#1+1] Z2*3 F#2",  // expressions and variables
      "X1 X2 Y3Y4",                   // the first word counts
      "G2 X1.5E3 Z 4.5 S1200 T0101 M3 M8",
      "N5 G91 U-1.5 W2 P1000 Q2 L3 D1 H2 E.5 A90 B-45 C1.",
  };
  for (const char* line : lines) {
    LexerSetup s;
    s.variables.SetVariable(1, 2.5);
    s.variables.SetVariable(2, 7.0);
    Block block;
    block.Scan(line);
    for (int pass = 0; pass < 2; ++pass) {
      for (char c = 'A'; c <= 'Z'; ++c) {
        if (!block.Has(c)) continue;
        for (int mode : {kModePlain, kModeCoordinate}) {
          EXPECT_DOUBLE_EQ(s.lexer.WordValue(block, c, mode), s.lexer.AddressValue(c, line, mode))
              << c << " in \"" << line << "\" mode " << mode << " pass " << pass;
        }
      }
    }
    EXPECT_DOUBLE_EQ(s.lexer.WordValue(block, 'V', kModeCoordinate), 0.0) << line;  // absent
  }
}

// A word without a value is no plain number: it is read (and reported) again each time, as
// before the record existed.
TEST(Block, AMissingValueIsReportedEachTime) {
  LexerSetup s;
  s.format.use[kOptCheckSyntax] = true;
  s.format.useSyntax[kWarnNoValue] = true;
  Block block;
  block.Scan("G01 X Y1.");
  EXPECT_DOUBLE_EQ(s.lexer.WordValue(block, 'Y', kModeCoordinate), 1.0);
  EXPECT_TRUE(s.ui.warnings().empty());
  block.Scan("G01 X");
  EXPECT_DOUBLE_EQ(s.lexer.WordValue(block, 'X', kModeCoordinate), 0.0);
  EXPECT_DOUBLE_EQ(s.lexer.WordValue(block, 'X', kModeCoordinate), 0.0);
  ASSERT_EQ(s.ui.warnings().size(), 2u);
  EXPECT_EQ(s.ui.warnings()[0], "No Value for Address X\r\nG01 X");
}

// A rescanned record forgets the values of the block before.
TEST(Block, ScanForgetsTheValuesRead) {
  LexerSetup s;
  Block block;
  std::string text = "X1.5";
  block.Scan(text);
  EXPECT_DOUBLE_EQ(s.lexer.WordValue(block, 'X', kModePlain), 1.5);
  text = "X2.5";
  block.Scan(text);
  EXPECT_DOUBLE_EQ(s.lexer.WordValue(block, 'X', kModePlain), 2.5);
  block.storage() = "Y7";
  block.ScanStored();
  EXPECT_FALSE(block.Has('X'));
  EXPECT_DOUBLE_EQ(s.lexer.WordValue(block, 'Y', kModePlain), 7.0);
}

}  // namespace
}  // namespace varnek
