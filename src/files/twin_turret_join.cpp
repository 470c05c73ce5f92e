// Writing the two turret editors back into one Okuma file.
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/text_buffer.h"
#include "base/ui.h"
#include "files/text_file.h"
#include "files/twin_turret.h"
#include "files/twin_turret_marks.h"
#include "format/machine_format.h"
#include "nc/program_text.h"

namespace varnek {

namespace {

// A run of lines of one editor: a section that starts with a "G13" or "G14" line, or (entry 0)
// the lines before the first one.
struct Section {
  int slot = 1;
  long p = 0;  // its P number, 0 while none was found
  int first = 1;
  int last = 0;
  bool waiting = false;  // no P number seen yet
};

// The sections of one editor; entry 0 holds the lines before the first section. False (after
// the message, with the caret on the section) when a section ends without a P number.
bool findSections(const TurretParts& p, int slot, std::vector<Section>& out) {
  const std::string_view code = slot == 1 ? "G13" : "G14";
  out.assign(1, Section{slot, 0, 1, 0, false});
  const int count = p.editors.LineCount(slot);
  for (int i = 1; i <= count; ++i) {
    const std::string_view line = p.editors.GetLine(slot, i);
    if (line.find(code) != std::string_view::npos) {
      if (out.size() > 1 && out.back().waiting) {
        p.ui.Inform(std::string("Can't Save Section Without P number in Turret ") + (slot == 1 ? "A" : "B") +
                    "\r\nAborting Save");
        p.editors.GoToLine(slot, out.back().first);
        return false;
      }
      out.push_back(Section{slot, 0, i, i, true});
    }
    Section& current = out.back();
    if (current.waiting && line.find('P') != std::string_view::npos &&
        line.find(p.format.commentChar) == std::string_view::npos) {
      current.p = TurretMarks(p).FirstValue(line, 'P');
      current.waiting = false;
    }
    current.last = i;
  }
  return true;
}

bool hasNumberedP(const std::string& code) {
  for (size_t at = code.find('P'); at != std::string::npos; at = code.find('P', at + 1)) {
    const char next = at + 1 < code.size() ? code[at + 1] : '\0';
    if (std::isdigit(static_cast<unsigned char>(next)) || next == '.') return true;
  }
  return false;
}

bool unmatched(const TurretParts& p, int line) {
  p.ui.Inform(kTurretUnmatchedP);
  p.editors.GoToLine(2, line);
  return false;
}

// Every P number of a turret B section must come from the one turret A section that holds the
// section's first P number; numbers that turret A does not have at all are allowed only when
// none of the section's numbers is in turret A.
bool matchPNumbers(const TurretParts& p, const std::vector<Section>& a, const std::vector<Section>& b) {
  TurretMarks marks(p);
  std::vector<std::set<long>> numbersOf(a.size());
  std::map<long, size_t> firstSectionOf;
  for (size_t s = 1; s < a.size(); ++s) {
    for (int i = a[s].first; i <= a[s].last; ++i) {
      const std::string& code = marks.Code(p.editors.GetLine(1, i));
      if (code.find('P') == std::string::npos) continue;
      const long v = marks.FirstValue(code, 'P');
      numbersOf[s].insert(v);
      firstSectionOf.emplace(v, s);
    }
  }
  for (size_t s = 1; s < b.size(); ++s) {
    int firstLine = 0;
    int lastUnmatched = 0;
    bool matched = false;
    for (int i = b[s].first; i <= b[s].last; ++i) {
      const std::string_view line = p.editors.GetLine(2, i);
      if (firstLine == 0 && line.find('P') != std::string_view::npos &&
          line.find(p.format.commentChar) == std::string_view::npos)
        firstLine = i;
      const std::string& code = marks.Code(line);
      if (!hasNumberedP(code)) continue;
      const auto found = firstSectionOf.find(marks.FirstValue(code, 'P'));
      if (found == firstSectionOf.end()) {
        lastUnmatched = i;
        continue;
      }
      matched = true;
      const long first =
          firstLine == 0 ? 0 : marks.FirstValue(marks.Code(p.editors.GetLine(2, firstLine)), 'P');
      if (firstLine == 0 || numbersOf[found->second].count(first) == 0) return unmatched(p, firstLine);
    }
    if (matched && lastUnmatched != 0) return unmatched(p, lastUnmatched);
  }
  return true;
}

void appendLines(const TurretParts& p, int slot, int first, int last, std::string_view eol,
                 std::string& text) {
  for (int i = first; i <= last; ++i) {
    const std::string_view line = p.editors.GetLine(slot, i);
    if (line.empty()) continue;
    text += line;
    text += eol;
  }
}

}  // namespace

bool JoinTurretText(const TurretParts& p, LineBreakStyle style, std::string& text) {
  p.ui.SetPrompt("Finding Sections");
  std::vector<Section> a, b;
  if (!findSections(p, 1, a) || !findSections(p, 2, b)) return false;
  p.ui.SetPrompt("Checking For Matching P Numbers");
  if (!matchPNumbers(p, a, b)) return false;
  p.ui.SetPrompt("Checking For Duplicate P Numbers");
  if (!CheckSyncNumbers(p, 'P')) return false;
  p.ui.SetPrompt("Inserting Into One File");
  const std::string_view eol = LineBreakText(style);
  text.clear();
  if (a.size() < 3) {
    // Fewer than two turret A sections: turret A's program, then turret B's.
    if (a.size() == 1 && b.size() == 1) p.ui.Inform(kTurretNoSectionsInEditor1);
    appendLines(p, 1, 1, p.editors.LineCount(1), eol, text);
    appendLines(p, 2, 1, p.editors.LineCount(2), eol, text);
    return true;
  }
  std::vector<Section> joined(a.begin() + 1, a.end());
  for (size_t s = 1; s < b.size(); ++s) {
    size_t at = joined.size();
    for (size_t j = 1; j < joined.size(); ++j) {
      if (joined[j].p < b[s].p) continue;
      at = joined[j].p == b[s].p ? j + 1 : j;
      break;
    }
    joined.insert(joined.begin() + static_cast<std::ptrdiff_t>(at), b[s]);
  }
  p.ui.SetPrompt("Removing Blank Lines");
  // The lines before the first section of either editor lead the file, so no text is lost.
  appendLines(p, 1, 1, a[0].last, eol, text);
  appendLines(p, 2, 1, b[0].last, eol, text);
  for (const Section& s : joined) appendLines(p, s.slot, s.first, s.last, eol, text);
  return true;
}

bool JoinTurretFile(const TurretParts& p, const std::string& path, const NcFileOptions& options) {
  std::string text;
  if (!JoinTurretText(p, options.lineBreaks, text)) return false;
  p.ui.SetPrompt("Saving: " + path);
  std::string error;
  // A read-only file is never replaced, though its folder would allow it.
  const bool readOnly = FileExists(path) && IsReadOnlyFile(path);
  if (readOnly || !WriteFileAtomic(path, text, error)) {
    if (readOnly) {
      p.ui.Inform(kReadOnlyTarget);
    } else {
      p.ui.Inform(FileErrorText(path, error));
    }
    p.ui.ClearPrompt();
    return false;
  }
  p.ui.SetPrompt("Saved: " + path);
  p.editors.ClearModified(1);
  p.editors.ClearModified(2);
  return true;
}

}  // namespace varnek
