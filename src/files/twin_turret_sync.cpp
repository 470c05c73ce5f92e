// Loading the two turret programs and lining them up by their synchronisation marks.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/run_flags.h"
#include "base/text_buffer.h"
#include "base/ui.h"
#include "files/twin_turret.h"
#include "files/twin_turret_marks.h"
#include "format/machine_format.h"
#include "nc/lexer.h"
#include "nc/program_text.h"

namespace varnek {

namespace {

constexpr int kA = 1;
constexpr int kB = 2;

// Puts the plot line back to the top of both programs.
void showTop(const TurretParts& p) {
  if (p.plotLine != nullptr) *p.plotLine = 1;
  p.editors.ShowPlotLine(kA, 1);
  p.editors.GoToLine(kA, 1);
}

void insertEmpty(Editors& e, int slot, int before, int count) {
  TextBuffer* b = e.Slot(slot);
  if (b == nullptr || count <= 0) return;
  b->BeginUndoGroup();
  for (int i = 0; i < count; ++i) e.InsertEmptyLine(slot, before);
  b->EndUndoGroup();
}

void appendUntil(Editors& e, int slot, int count) {
  while (e.LineCount(slot) < count) e.AppendLine(slot, {});
}

void evenOut(Editors& e) {
  const int count = std::max(e.LineCount(kA), e.LineCount(kB));
  appendUntil(e, kA, count);
  appendUntil(e, kB, count);
}

// Rows that are empty in both editors go, from the last row up.
void deleteEmptyRows(Editors& e) {
  for (int n = std::max(e.LineCount(kA), e.LineCount(kB)); n >= 1; --n) {
    if (!e.GetLine(kA, n).empty() || !e.GetLine(kB, n).empty()) continue;
    if (n <= e.LineCount(kA)) e.DeleteLine(kA, n);
    if (n <= e.LineCount(kB)) e.DeleteLine(kB, n);
  }
}

// The text that finds the partner of a mark: its letter in the form the line uses ("P00", "P0"
// or "P"), then the number.
std::string searchText(std::string_view line, char letter, long number, bool allowDoubleZero) {
  std::string text(1, letter);
  if (allowDoubleZero && line.find(text + "00") != std::string_view::npos) {
    text += "00";
  } else if (line.find(text + "0") != std::string_view::npos) {
    text += "0";
  }
  return text + std::to_string(number);
}

// Searches slot `slot` from its first line for the partner of number `v`: a line found by the
// search text that `accept` takes. At most `tries` hits are looked at; 0 when none.
template <typename Accept>
int findPartner(Editors& e, int slot, const std::string& text, int tries, Accept accept) {
  e.GoToLine(slot, 1);
  for (int i = 0; i < tries; ++i) {
    const int a = e.FindNext(slot, text);
    if (a == 0) return 0;
    if (accept(a)) return a;
  }
  return 0;
}

}  // namespace

bool CheckSyncNumbers(const TurretParts& p, char letter) {
  TurretMarks marks(p);
  for (int slot : {kA, kB}) {
    const char comment = slot == kA ? '(' : p.format.commentChar;
    long previous = 0;
    std::vector<long> seen;
    const int n = p.editors.LineCount(slot);
    for (int i = 1; i < n; ++i) {
      const std::string_view line = p.editors.GetLine(slot, i);
      long v = 0;
      if (line.find(comment) != std::string_view::npos || !marks.SyncNumber(line, letter, v)) continue;
      if (v < p.format.fanucSyncStart) continue;
      std::string shown(line);
      if (v < previous && !marks.Warn(std::string(1, letter) + " Number out of Order in\r\n" + shown))
        return false;
      previous = v;
      if (std::find(seen.begin(), seen.end(), v) != seen.end() &&
          !marks.Warn("Duplicate " + std::string(1, letter) + " Number in " + (slot == kA ? "A" : "B") +
                      " turret\r\n" + shown)) {
        return false;
      }
      seen.push_back(v);
    }
  }
  return true;
}

void SyncTurretsByP(const TurretParts& p) {
  Editors& e = p.editors;
  TurretMarks marks(p);
  const int nB = e.LineCount(kB);
  int s = 0;
  if (CheckSyncNumbers(p, 'P')) {
    for (int i = 1; i <= e.LineCount(kB) && s == 0; ++i)
      if (marks.IsSectionStart(e.GetLine(kB, i), "G14")) s = i;
  }
  for (int from = s; s != 0;) {
    // The next mark of turret B; a section start on the way becomes the current one.
    int b = 0;
    for (int i = from; i <= e.LineCount(kB) && b == 0; ++i) {
      const std::string& code = marks.Code(e.GetLine(kB, i));
      if (code.find("G14") != std::string::npos && code.find('(') == std::string::npos) s = i;
      if (code.find('P') != std::string::npos && code.find('(') == std::string::npos) b = i;
    }
    if (b == 0) break;
    const std::string markLine = marks.Code(e.GetLine(kB, b));
    const long v = marks.FirstValue(markLine, 'P');
    const std::string text = searchText(e.GetLine(kB, b), 'P', v, false);
    const int a = findPartner(e, kA, text, nB, [&](int line) {
      const std::string& code = marks.Code(e.GetLine(kA, line));
      return code.find('P') != std::string::npos && code.find('(') == std::string::npos &&
             marks.FirstValue(code, 'P') == v;
    });
    if (a != 0 && a < b) {
      insertEmpty(e, kA, a, b - a);
      // Turret B's next section keeps its place opposite turret A's text.
      for (int i = s + 1; i <= e.LineCount(kB); ++i) {
        if (marks.IsSectionStart(e.GetLine(kB, i), "G14")) {
          insertEmpty(e, kB, i, b - a);
          break;
        }
      }
    } else if (a > b) {
      insertEmpty(e, kB, b, a - b);
      b = a;  // the mark moved down with the lines put before it
    }
    if (p.ui.CheckEscape()) {
      p.flags.abort = true;
      break;
    }
    from = b + 1;
  }
  evenOut(e);
  deleteEmptyRows(e);
  // A turret B mark that still stands above its turret A partner is shown.
  for (int i = 1; i <= e.LineCount(kB); ++i) {
    const std::string code = marks.Code(e.GetLine(kB, i));
    if (code.find('P') == std::string::npos || code.find('(') != std::string::npos) continue;
    const std::string text = searchText(code, 'P', marks.FirstValue(code, 'P'), true);
    e.GoToLine(kA, 1);
    const int a = e.FindNext(kA, text);
    if (a != 0 && i < a) {
      e.GoToLine(kA, a);
      e.GoToLine(kB, i);
      p.ui.Inform(kTurretBBeforeA);
      break;
    }
  }
  showTop(p);
}

// Every mark of each turret rises, and each has a partner in the other turret.
static bool matchingMarks(const TurretParts& p, TurretMarks& marks) {
  Editors& e = p.editors;
  for (int slot : {kB, kA}) {
    long previous = -1;
    for (int i = 1; i <= e.LineCount(slot); ++i) {
      long v = 0;
      if (!marks.FanucMark(e.GetLine(slot, i), v)) continue;
      if (v <= previous) {
        p.ui.Inform(std::string("Found M Code Not in Acsending Order\r\nIn Turret ") +
                    (slot == kA ? "A" : "B"));
        return false;
      }
      previous = v;
    }
  }
  for (int slot : {kB, kA}) {
    const int other = slot == kA ? kB : kA;
    for (int i = 1; i <= e.LineCount(slot); ++i) {
      long v = 0;
      if (!marks.FanucMark(e.GetLine(slot, i), v)) continue;
      const std::string text = searchText(e.GetLine(slot, i), 'M', v, true);
      e.GoToLine(other, 1);
      if (e.FindNext(other, text) == 0) {
        p.ui.Inform("Matching M" + std::to_string(v) + " Not Found In Turret " + (other == kA ? "A" : "B"));
        return false;
      }
    }
  }
  return true;
}

void SyncTurretsByM(const TurretParts& p) {
  Editors& e = p.editors;
  TurretMarks marks(p);
  const bool modifiedA = e.IsModified(kA);
  const bool modifiedB = e.IsModified(kB);
  const int nB = e.LineCount(kB);
  if (CheckSyncNumbers(p, 'M') && matchingMarks(p, marks)) {
    for (int from = 1;;) {
      int b = 0;
      long v = 0;
      for (int i = from; i <= e.LineCount(kB) && b == 0; ++i)
        if (marks.FanucMark(e.GetLine(kB, i), v)) b = i;
      if (b == 0) break;
      const std::string text = searchText(e.GetLine(kB, b), 'M', v, false);
      const int a = findPartner(e, kA, text, nB, [&](int line) {
        long w = 0;
        return marks.FanucMark(e.GetLine(kA, line), w) && w == v;
      });
      if (a != 0 && a < b) {
        insertEmpty(e, kA, a, b - a);
      } else if (a > b) {
        insertEmpty(e, kB, b, a - b);
        b = a;
      }
      if (p.ui.CheckEscape()) {
        p.flags.abort = true;
        break;
      }
      from = b + 1;
    }
  }
  deleteEmptyRows(e);
  evenOut(e);
  if (!modifiedA) e.ClearModified(kA);
  if (!modifiedB) e.ClearModified(kB);
  showTop(p);
}

void SyncTurrets(const TurretParts& p) {
  if (p.format.IsFanuc()) {
    SyncTurretsByM(p);
  } else if (p.format.IsOkuma()) {
    SyncTurretsByP(p);
  }
}

void SplitTurretText(const TurretParts& p, std::string_view bytes, bool skipNulls) {
  Editors& e = p.editors;
  e.ClearText(kA);
  e.ClearText(kB);
  int current = kA;
  bool marked = false;
  for (const std::string& line : SplitLines(bytes, skipNulls)) {
    if (line.find("G14") != std::string::npos) {
      current = kB;
      marked = true;
    } else if (line.find("G13") != std::string::npos) {
      current = kA;
      marked = true;
    }
    e.AppendLine(current, line);
    e.AppendLine(current == kA ? kB : kA, {});
    // Escape stops what follows, but the file is read to its end so no text is lost.
    if (p.ui.CheckEscape()) p.flags.abort = true;
  }
  if (!marked) p.ui.Inform(kTurretNoSections);
  SyncTurretsByP(p);
  e.ClearModified(kA);
  e.ClearModified(kB);
}

bool SplitTurretFile(const TurretParts& p, const std::string& path, bool skipNulls) {
  std::string bytes, error;
  if (!ReadFileBytes(path, bytes, error) && !ReadFileBytes(path, bytes, error)) return false;
  if (bytes.empty()) {
    p.ui.Inform(kTurretEmptyFile);
    return true;
  }
  SplitTurretText(p, bytes, skipNulls);
  return true;
}

bool LoadTurretPrograms(const TurretParts& p, const std::string& pathA, const std::string& pathB,
                        const NcFileOptions& options) {
  if (pathB.empty() && p.format.IsOkuma()) return SplitTurretFile(p, pathA, options.skipNulls);
  if (!LoadIntoEditor(p.editors, kA, pathA, options, p.ui, false)) return false;
  if (!pathB.empty() && !LoadIntoEditor(p.editors, kB, pathB, options, p.ui, false)) return false;
  SyncTurrets(p);
  // Without marks to line them up, both programs still run to their end.
  if (!p.format.IsFanuc() && !p.format.IsOkuma()) evenOut(p.editors);
  return true;
}

}  // namespace varnek
