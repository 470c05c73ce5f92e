#pragma once

#include <string>

namespace varnek {

// The report a fatal signal leaves in the user data folder, and the name it gets once offered.
inline constexpr const char* kCrashReportFile = "crash-report.txt";
inline constexpr const char* kOfferedCrashReportFile = "crash-report-last.txt";

// On SIGSEGV, SIGBUS, SIGFPE, SIGILL or SIGABRT: writes the signal and a backtrace to
// `folder` + kCrashReportFile, then lets the signal end the program as it would have. Call once,
// early; a later call only changes the folder.
void InstallCrashHandler(const std::string& folder);

}  // namespace varnek
