#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnek {

// The running-total page: a list of entries, each followed by a line "=" + its result.
class CalcTape {
public:
  // Upper-cases the entry and works it out:
  //  - MN(a,b) gives the mean of a and b;
  //  - "*x", "+x", "-x", "/x" work on the last result (the last line when it begins with "="), or
  //    give x when there is none; "-x" always subtracts |x|; an operand of 0 does nothing;
  //  - anything else is evaluated as an expression.
  // Returns true when the entry and its result were added; an empty entry, text that does not
  // evaluate and a result that is not a finite number add nothing.
  bool Enter(std::string_view entry);
  void Clear() { m_lines.clear(); }
  const std::vector<std::string>& lines() const { return m_lines; }

  // The entry-field text for a list line: the line without a leading "=".
  static std::string EntryFromLine(std::string_view line);
  // The clipboard text of the given lines (indices into lines()), each ended by CR LF.
  std::string CopyText(const std::vector<int>& selected) const;

private:
  void add(const std::string& entry, double result);

  std::vector<std::string> m_lines;
};

}  // namespace varnek
