#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "base/run_flags.h"
#include "base/ui.h"
#include "files/twin_turret.h"
#include "format/machine_format.h"
#include "nc/lexer.h"

namespace varnek {

// How the twin-turret operations read their marks: the code of a line (comments removed), the
// first value of a letter, synchronisation lines and the warnings of the number check.
class TurretMarks {
public:
  explicit TurretMarks(const TurretParts& parts) : m_parts(parts) {}

  // The line without its comment; the text stays valid until the next call.
  const std::string& Code(std::string_view line) {
    m_parts.lexer.StripComment(line, m_code);
    return m_code;
  }
  // The first value of `letter` in the line, as a whole number.
  long FirstValue(std::string_view line, char letter) {
    const double v = m_parts.lexer.AddressValue(letter, line, kModePlain);
    return std::isfinite(v) && std::fabs(v) < 1e9 ? std::lround(v) : 0;
  }
  // A synchronisation line: for "M" its first M value lies between 100 and 999; for "P" it holds
  // a P. `v` is the first value of the letter.
  bool SyncNumber(std::string_view line, char letter, long& v) {
    if (line.find(letter) == std::string_view::npos) return false;
    v = FirstValue(line, letter);
    return letter != 'M' || (v > 99 && v < 1000);
  }
  // A mark of the Fanuc form: an M synchronisation line outside comments, from "FanucSyncStart".
  bool FanucMark(std::string_view line, long& v) {
    return line.find('(') == std::string_view::npos && SyncNumber(line, 'M', v) &&
           v >= m_parts.format.fanucSyncStart;
  }
  // A line whose code holds `code` ("G13" or "G14") and no "(".
  bool IsSectionStart(std::string_view line, std::string_view code) {
    const std::string& c = Code(line);
    return c.find(code) != std::string::npos && c.find('(') == std::string::npos;
  }
  // A warning with OK and Cancel; Cancel sets the abort flag and gives false.
  bool Warn(const std::string& text) {
    if (m_parts.ui.AskWarning(text) != WarningAnswer::Cancel) return true;
    m_parts.flags.abort = true;
    return false;
  }

private:
  const TurretParts& m_parts;
  std::string m_code;
};

}  // namespace varnek
