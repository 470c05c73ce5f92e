// The lexer on real programs: every plain numeric word of every block reads back as the number
// written, in the plain and the coordinate reading, and classification never grows a line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/headless_ui.h"
#include "base/text.h"
#include "nc/lexer.h"

namespace varnek {
namespace {

namespace fs = std::filesystem;

// Plain ASCII range checks, so lowercase letters and any other byte count as neither upper case
// nor digit.
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number written right after the first occurrence of letter, when it is a plain number
// ("-"? digits with at most one ".") followed by the end, a letter, or blanks and a letter.
bool plainWord(std::string_view line, char letter, std::string& number) {
  // Only the first occurrence is considered, matching AddressValue, which reads the first word for
  // a letter.
  size_t at = line.find(letter);
  if (at == std::string_view::npos) return false;
  // `start` is taken before the optional "-", so the sign becomes part of `number`.
  size_t i = at + 1, start = i;
  if (i < line.size() && line[i] == '-') ++i;
  size_t digits = 0, points = 0;
  // Digits and points are counted separately. ".5" passes with one digit, while "-" alone or
  // "1.2.3" is rejected below.
  for (; i < line.size() && (isDigit(line[i]) || line[i] == '.'); ++i) (line[i] == '.' ? points : digits)++;
  if (digits == 0 || points > 1) return false;
  size_t j = i;
  while (j < line.size() && line[j] == ' ') ++j;
  // After any blanks the word must end the line or meet an upper-case letter. "X1.5E3" therefore
  // passes, while "X2*3" or "X1," is skipped.
  if (j < line.size() && !isUpper(line[j])) return false;
  number.assign(line.substr(start, i - start));
  return true;
}

std::vector<fs::path> corpusPrograms() {
  std::vector<fs::path> files;
  // The corpus sits beside the source directory. The error_code overloads mean a missing or
  // unreadable tree yields an empty list instead of an exception.
  const fs::path root = fs::path(VARNEK_SOURCE_DIR) / ".." / "shared" / "corpus";
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(root, ec)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext == ".nc" || ext == ".ngc" || ext == ".gcode" || ext == ".txt" || ext == ".h" || ext == ".SSB")
      files.push_back(entry.path());
  }
  return files;
}

// The check is meaningful only if the corpus exists, so the test is skipped rather than failed
// when nothing is found.
TEST(LexerCorpus, PlainWordsReadBack) {
  const auto files = corpusPrograms();
  if (files.empty()) {
    std::printf("corpus not found, skipped\n");
    GTEST_SKIP();
  }
  MachineFormat format;
  VariableStore variables;
  HeadlessUi ui;
  RunFlags flags;
  Lexer lexer(format, variables, ui, flags);
  // Subprograms are on so that flow statements in real programs also pass through classification.
  format.use[kOptSubprograms] = true;

  size_t words = 0;
  std::string number;
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    std::string raw;
    size_t lineNumber = 0, failures = 0;
    // Each file is read to at most 20000 lines to bound the run time.
    while (std::getline(in, raw) && lineNumber < 20000) {
      ++lineNumber;
      // A CR left over from CRLF line ends is removed so it cannot end up in the last word's
      // value.
      if (!raw.empty() && raw.back() == '\r') raw.pop_back();
      std::string line = raw;
      lexer.ClassifyBlock(line, true);
      // Classification may only keep or shorten a line, never lengthen it.
      ASSERT_LE(line.size(), raw.size());

      // Comments are removed from the raw line, not the classified one. Blocks with "[" or "#" are
      // skipped because their values are expressions or variables.
      const std::string block = lexer.StripComment(raw);
      if (block.find('[') != std::string::npos || block.find('#') != std::string::npos) continue;
      for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (!plainWord(block, letter, number)) continue;
        ++words;
        const double written = std::strtod(number.c_str(), nullptr);
        const double plain = lexer.AddressValue(letter, block, kModePlain);
        // The expected coordinate reading divides a pointless number for the letters CFIJKRUVWXYZ
        // by 10000, so "X25" is expected to read as 0.0025.
        double coordinate = written;
        if (number.find('.') == std::string::npos && std::string_view("CFIJKRUVWXYZ").find(letter) != std::string_view::npos)
          coordinate /= 10000.0;
        const double read = lexer.AddressValue(letter, block, kModeCoordinate);
        // Only the first three mismatches per file are reported, but `failures` counts them all
        // for the check below.
        if ((plain != written || read != coordinate) && ++failures <= 3) {
          ADD_FAILURE() << path.filename() << ":" << lineNumber << " " << letter << " in \"" << block
                        << "\": plain " << plain << " coordinate " << read << ", written " << number;
        }
      }
    }
    EXPECT_EQ(failures, 0u) << path;
  }
  // The threshold ensures the corpus actually exercised the reader. No plain word may raise a
  // warning.
  EXPECT_GT(words, 1000u);
  EXPECT_TRUE(ui.warnings().empty());
  std::printf("%zu words in %zu programs\n", words, files.size());
}

}  // namespace
}  // namespace varnek
