#pragma once

#include <string>
#include <string_view>

#include "base/run_flags.h"
#include "base/ui.h"
#include "cad/geometry.h"

namespace varnek {

// Fixed wording of a result code: the geometry codes 902 to 909 and the file-system error
// numbers; any other non-zero number except 103 is "I/O Error " followed by the number.
// Empty for 0 and 103, which are silent.
std::string ResultText(int code);

// Messages shown by kernel operations themselves.
inline constexpr std::string_view kParallelLinesMessage = "Parallel Lines";
inline constexpr std::string_view kPointsTooFarApartMessage = "Points Too Far Apart to Fit Arc";
inline constexpr std::string_view kRadiusTooSmallMessage = "Radius is Too Small\r\nMin Size is ";

// The kernel's reporter: shows result codes and the kernel's own messages through the Ui port.
// Nothing is shown while warnings are suppressed (the "TES " directive).
class GeoReporter {
public:
  GeoReporter(Ui& ui, RunFlags& flags) : m_ui(ui), m_flags(flags) {}

  // Codes above 900 are warnings with OK and Cancel (Cancel sets the abort flag); other codes
  // with a text are plain messages (answer NotAsked); 0 and 103 are silent.
  WarningAnswer Report(int code);
  WarningAnswer Report(GeoCode code) { return Report(static_cast<int>(code)); }

  // A plain message box.
  void Message(std::string_view text);
  // A warning with OK and Cancel; Cancel sets the abort flag.
  WarningAnswer Warning(std::string_view text);

private:
  Ui& m_ui;
  RunFlags& m_flags;
};

}  // namespace varnek
