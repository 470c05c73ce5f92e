#pragma once

#include <string>

namespace varnek {

// The D-Bus session service file that lets a client start the program by calling it
// (activation): "org.varnek.Varnek.service" in the user's D-Bus services folder
// ($XDG_DATA_HOME/dbus-1/services, else ~/.local/share/dbus-1/services).
std::string ServiceFilePath();
// The file's text for the program at `executable`.
std::string ServiceFileText(const std::string& executable);
// Writes the file (false with `error` set when it cannot be written); Remove deletes it (true
// when it is gone afterwards).
bool InstallServiceFile(const std::string& executable, std::string& error);
bool RemoveServiceFile();

}  // namespace varnek
