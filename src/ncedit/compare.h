#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace varnek {

class Context;

// CRC-32 (the common polynomial, initial value all ones, final inversion) of the line with every
// tab and blank removed and the letters lower-cased: lines that differ only in blanks and case
// hash alike.
uint32_t LineHash(std::string_view line);

enum class CompareKind { Same = 0, Added = 1, Deleted = 2, Modified = 3 };

// One line pair of a comparison. Line numbers are 1-based; 0 on the side that has no line.
struct CompareRecord {
  CompareKind kind = CompareKind::Same;
  int line1 = 0;
  int line2 = 0;
  uint32_t hash1 = 0;
  uint32_t hash2 = 0;
};

// Marks of the comparison on the first editor, and of Mark All.
enum class LineMark { None = 0, Modified = 1, Added = 2, Deleted = 3, Found = 4 };

struct CompareResult {
  std::vector<CompareRecord> records;
  int added = 0;
  int deleted = 0;
  int modified = 0;
  bool cancelled = false;  // the comparison was stopped; the records are empty
  int Changes() const { return added + deleted + modified; }
};

// Asked now and then while two programs are compared; true stops the comparison.
using CompareCancel = std::function<bool()>;

// The difference of two hash sequences (shortest edit script, Myers' O(ND) family), in line
// order. A run of deleted lines followed directly by added lines pairs up into modified lines,
// one deleted with one added, in order. Line numbers are positions in the sequences. `cancel` is
// asked every kCompareCheckEvery element comparisons that find two different lines.
CompareResult CompareHashes(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b,
                            const CompareCancel& cancel = {});
inline constexpr long kCompareCheckEvery = 1L << 16;

// The comparison of two programs given as lines; blank lines (empty or a single blank) take no
// part, and the records carry the original line numbers.
CompareResult CompareLines(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b);

// One record as the command line prints it: "modified 4 5".
std::string CompareRecordText(const CompareRecord& record);

// Compare Files on NC editors 1 and 2: blank lines are removed from both programs, the programs
// are compared, and both editors are rebuilt so that matching lines face each other (an empty
// line stands opposite a line that only the other program has). `marks` receives the mark of
// each line of editor 1 that differs (line number, mark). The Prompt field shows "Changes=" and
// the count. Nothing happens (false) unless both editors hold at least two lines. The comparison
// lets events through and stops at Escape (or any stop request that sets the abort flag)
// before either editor is changed: false, with `result.cancelled` set.
bool CompareFiles(Context& ctx, CompareResult& result, std::vector<std::pair<int, LineMark>>& marks);

}  // namespace varnek
