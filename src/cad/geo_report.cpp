/*
 * Turns numeric result codes into fixed texts and shows them through the Ui port, either as
 * OK/Cancel warnings or as plain messages. ResultText looks a code up in the table below. Report
 * silences codes 0 and 103, and silences everything while RunFlags has warnings suppressed; it
 * sends codes above 900 through Warning and shows the rest with Inform. Warning is the only place
 * where an answer changes shared state: Cancel sets the abort flag in RunFlags.
 */
#include "cad/geo_report.h"

namespace varnek {
namespace {

struct CodeText {
  int code;
  const char* text;
};

// Searched in order. No code appears twice, so the order never decides a text; 103 is missing
// because ResultText answers it first.
constexpr CodeText kTexts[] = {
    {902, "PARALLEL LINES"},
    {903, "UNDEFINED LINE"},
    {904, "ARC DOES NOT INTERSECT"},
    {905, "RADIUS DOES NOT INTERSECT"},
    {906, "CONCENTRIC CIRCLES"},
    {907, "CAN'T ALLOCATE MEMORY"},
    {908, "3 POINTS ON SAME LINE"},
    {909, "POINT INSIDE CIRCLE"},
    {2, "FILE NOT FOUND"},
    {3, "PATH NOT FOUND"},
    {5, "FILE ACCESS DENIED"},
    {6, "Library Requires Seperate Data Segments"},
    {10, "Wrong Windows Version"},
    {11, "Invalid .EXE File"},
    {12, "OS/2 Application"},
    {13, "Dos 4.0 Application"},
    {14, "Unknown .EXE Type"},
    {15, "Earlier Windows Version"},
    {16, "Can't Load Second Instance"},
    {17, "EMS Error on Second Loading"},
    {18, "Can't Load Protected Mode Program"},
    {32, "Sharing Violation"},
    {100, "ATTEMPT TO READ PAST END OF FILE"},
    {101, "DISK IS FULL"},
    {102, "FILE NOT ASSIGNED"},
    {104, "FILE NOT OPEN FOR INPUT"},
    {105, "FILE NOT OPEN FOR OUTPUT"},
    {106, "INVALID NUMERIC FORMAT"},
    {150, "DISK IS WRITE PROTECTED"},
    {151, "UNKNOWN DRIVE"},
    {152, "DRIVE NOT READY"},
    {153, "UNKNOWN COMMAND"},
    {154, "CRC ERROR IN DATA"},
    {155, "BAD DRIVE REQUEST STRUCTURE LENGTH"},
    {156, "DISK SEEK ERROR"},
    {157, "UNKNOWN MEDIA TYPE"},
    {158, "SECTOR NOT FOUND"},
    {159, "PRINTER OUT OF PAPER"},
    {160, "DEVICE WRITE FAULT"},
    {161, "DEVICE READ FAULT"},
    {162, "HARDWARE FAILURE"},
};

}  // namespace

std::string ResultText(int code) {
  // Caught before the table so that these two codes give an empty text rather than falling through
  // to "I/O Error 103".
  if (code == 0 || code == 103) return {};
  for (const CodeText& t : kTexts)
    if (t.code == code) return t.text;
  // Example: 7 is not in the table and gives "I/O Error 7"; a negative code keeps its minus sign
  // in the text.
  return "I/O Error " + std::to_string(code);
}

WarningAnswer GeoReporter::Report(int code) {
  // Suppression is checked before the lookup, so no text is built while warnings are off.
  if (code == 0 || code == 103 || m_flags.warningsSuppressed) return WarningAnswer::NotAsked;
  const std::string text = ResultText(code);
  // Any code above 900 becomes a warning, including ones without a table entry: 950 asks OK/Cancel
  // with "I/O Error 950".
  if (code > 900) return Warning(text);
  m_ui.Inform(text);
  return WarningAnswer::NotAsked;
}

void GeoReporter::Message(std::string_view text) {
  if (m_flags.warningsSuppressed) return;
  m_ui.Inform(text);
}

WarningAnswer GeoReporter::Warning(std::string_view text) {
  if (m_flags.warningsSuppressed) return WarningAnswer::NotAsked;
  const WarningAnswer answer = m_ui.AskWarning(text);
  // Only Cancel sets the flag, and it is never cleared here.
  if (answer == WarningAnswer::Cancel) m_flags.abort = true;
  return answer;
}

}  // namespace varnek
