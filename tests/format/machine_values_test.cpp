/*
 * Tests the text conversions for machine values: letter formats, code lists, folders, file names,
 * script kinds, the highlight, time and macro tables, and numeric expressions. Most cases check
 * that reading a written form gives back the same value, or that writing a read form again changes
 * nothing.
 */
#include "format/machine_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace varnek {
namespace {

TEST(MachineValues, LetterFormatTextReadsBackToTheSameFormat) {
  int checked = 0;
  // Digits before and after the point each run from 0 to 6: 49 pairs less (0,0) gives 48, and
  // eight flag combinations give 384, the count checked at the end.
  for (int ip = 0; ip <= 6; ++ip) {
    for (int dp = 0; dp <= 6; ++dp) {
      if (ip == 0 && dp == 0) continue;  // not a format a file can give: it reads as 3 and 4
      for (int flags = 0; flags < 8; ++flags) {
        // Bits 0, 1 and 2 of `flags` set the three booleans in order.
        LetterFormat f{'Q', static_cast<unsigned char>(ip), static_cast<unsigned char>(dp), (flags & 1) != 0,
                       (flags & 2) != 0, (flags & 4) != 0};
        std::string text = LetterFormatText(f);
        EXPECT_EQ(LetterFormatValue('Q', text), f) << text;
        ++checked;
      }
    }
  }
  EXPECT_EQ(checked, 48 * 8);
}

TEST(MachineValues, LetterFormatTexts) {
  const struct {
    LetterFormat format;
    const char* text;
  } cases[] = {
      {{'A', 3, 4, true, false, false}, "000.0000,1,0,0"},
      {{'N', 4, 0, false, false, false}, "0000,0,0,0"},
      {{'T', 4, 0, false, true, false}, "0000.,0,1,0"},  // leading zeros bring the point into the pattern
      {{'X', 0, 3, true, false, true}, ".000,1,0,1"},
      {{'X', 2, 3, false, true, true}, "00.000,0,1,1"},
  };
  // The pattern is one zero per digit before the point, the point, one zero per decimal, then the
  // three booleans as 0 or 1.
  for (const auto& c : cases) EXPECT_EQ(LetterFormatText(c.format), c.text);
}

TEST(MachineValues, CodeLists) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"G0", "G0,"},
      {"G0,G1,", "G0,G1,"},
      {"G0,,G1", "G0,"},
      {",G1", ""},
      {"1234567890,ab", "123456,ab,"},
      {"%,',;", "%,',;,"},  // "'" stays as written; ListItem reads it as ","
  };
  // The cases show the rules: an empty item ends the list, each item is cut to six characters, and
  // a trailing comma is added.
  for (const auto& c : cases) {
    EXPECT_EQ(CodeListValue(c.in), c.out) << c.in;
    EXPECT_EQ(CodeListValue(CodeListValue(c.in)), c.out) << c.in;  // writing the read form changes nothing
  }
  std::string many;
  // Sixty items, "0," through "59,", of which only the first fifty are kept.
  for (int i = 0; i < 60; ++i) many += std::to_string(i) + ",";
  std::string fifty = CodeListValue(many);
  EXPECT_EQ(std::count(fifty.begin(), fifty.end(), ','), 50);
  EXPECT_EQ(fifty.substr(fifty.size() - 3), "49,");
}

TEST(MachineValues, Folders) {
  const struct {
    const char* stored;
    const char* read;     // user data folder "/data/"
    const char* written;  // FolderText of the read form
  } cases[] = {
      {"nc", "/data/nc/", "/data/nc/"},
      {"C:\\Varnek\\nc\\", "C:/Varnek/nc/", "C:/Varnek/nc/"},
      {"\\\\server\\share", "//server/share/", "/server/share/"},
      {"/abs//path", "/abs//path/", "/abs/path/"},
      {"", "/fallback/", "/fallback/"},
  };
  for (const auto& c : cases) {
    // A relative name is joined to the user folder, backslashes become "/", a trailing "/" is
    // added, and an empty value gives the fallback.
    std::string read = FolderValue(c.stored, "/data/", "/fallback/");
    EXPECT_EQ(read, c.read) << c.stored;
    // Writing collapses doubled slashes, which also turns a leading "//" into "/".
    EXPECT_EQ(FolderText(read), c.written) << c.stored;
  }
  EXPECT_EQ(FolderValue("nc", "/data", ""), "/data/nc/");  // the user folder without its trailing "/"
  EXPECT_EQ(FolderText(""), "");
  // The literal holds two backslashes, which become a single "/".
  EXPECT_EQ(FolderText("a\\\\b"), "a/b/");
}

TEST(MachineValues, FileNamesAndScriptKinds) {
  // The name is what follows the last "/" or "\", so a trailing separator gives an empty name.
  EXPECT_EQ(FileNamePart("/home/u/mill.ini"), "mill.ini");
  EXPECT_EQ(FileNamePart("C:\\Varnek\\lathe.ini"), "lathe.ini");
  EXPECT_EQ(FileNamePart("edm.ini"), "edm.ini");
  EXPECT_EQ(FileNamePart("dir/"), "");
  // The ".vbs" ending is matched case-insensitively, and only in the final name part.
  for (const char* yes : {"a.vbs", "A.VBS", "/x/y.Vbs", "C:\\s\\pre.vBs"}) EXPECT_TRUE(IsVbScriptName(yes)) << yes;
  for (const char* no : {"", "vbs", "a.vbsx", "a.scr", "dir.vbs/name", ".vb"}) EXPECT_FALSE(IsVbScriptName(no)) << no;
}

TEST(MachineValues, TablesWrittenAndReadBack) {
  std::array<HighlightRule, kHighlightRuleCount> rules{};
  rules[0] = {'N', 3, false};
  rules[3] = {',', 2, true};
  rules[8] = {'(', 3, true};
  EXPECT_EQ(HighlightValue(HighlightText(rules)), rules);

  std::array<TimeString, kTimeStringCount> times{};
  times[1] = {"M06", 0.25};
  times[4] = {",", 2};
  times[6] = {"G28", 1.5};
  // Empty pairs are skipped, "," is written as "'", and numbers are written as ".25", "2.0" and
  // "1.5".
  EXPECT_EQ(TimesText(times), "M06,.25,',2.0,G28,1.5,");
  std::array<TimeString, kTimeStringCount> packed{};
  packed[0] = times[1];
  packed[1] = times[4];
  packed[2] = times[6];
  EXPECT_EQ(TimesValue(TimesText(times)), packed);  // empty pairs are not kept
  EXPECT_EQ(TimesText({}), "");

  // The round trip also holds for an empty row and for a row with only a number.
  for (const MacroCall& row : {MacroCall{"G", 65, 9010}, MacroCall{"M", 98.5, 0}, MacroCall{}, MacroCall{"", 0, 7}})
    EXPECT_EQ(MacroCallValue(MacroCallText(row)), row) << MacroCallText(row);
  EXPECT_EQ(MacroCallText(MacroCall{}), "");
}

TEST(MachineValues, NumbersAreExpressions) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"0.75", 0.75}, {"1/2", 0.5}, {".5", 0.5}, {"-.5", -0.5}, {"2E-5", 0.00002},
      {"3*(1+1)", 6},  {"", -1},     {"  ", -1},  {"abc", -1},    {"1/0", -1},
  };
  // NumberValue evaluates arithmetic; blank, non-numeric text and division by zero give the
  // default, here -1.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(NumberValue(c.text, -1), c.value) << c.text;
}

}  // namespace
}  // namespace varnek
