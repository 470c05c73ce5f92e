#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/ini_file.h"

namespace varnek {
class Context;
}

namespace varnek::cli {

// What every command that works on a program takes: the program file, the machine (a file or one
// of the shipped "mill", "lathe", "edm") and key overrides applied after loading it.
struct ProgramOptions {
  std::string program;
  std::string machine = "mill";
  std::vector<std::pair<std::string, std::string>> sets;
};

// Parses the arguments shared by the program commands, handing every other option to `other`
// (which returns 0 when it took it, -1 when it does not know it, or an exit status). Returns 0 when
// all is well, else the exit status of a usage error (after printing it with `usage`).
template <typename Other>
int ParseProgramArgs(const std::vector<std::string>& args, ProgramOptions& o, int (*usage)(const char*),
                     Other&& other);

// The value after option args[i] (advancing i), or false when there is none.
bool NextValue(const std::vector<std::string>& args, size_t& i, std::string& out);

// Loads the machine file (a file, or a shipped default by name) with the overrides. Prints the
// failure as "varnek-cli COMMAND: ..." and returns 1, or 0 when it was read.
int LoadMachineFile(const char* command, const ProgramOptions& o, IniFile& machine);

// The view of a picture by name: top 1, front 2, right 3, user 4; 0 for any other name.
int ViewByName(const std::string& name);
// A picture size "WxH", each 1 to 16384; false for anything else.
bool ParsePictureSize(const std::string& text, int& width, int& height);

// Loads the machine file with the overrides and reads the program's bytes. Prints the failure as
// "varnek-cli COMMAND: ..." and returns 1, or 0 when both were read.
int LoadMachineAndProgram(const char* command, const ProgramOptions& o, IniFile& machine,
                          std::string& program);

// Reads a program file's bytes; false when it cannot be read (or is a folder).
bool ReadProgramFile(const std::string& path, std::string& bytes);

// Fills the context's machine format from the loaded machine file, with the user data folder.
void ApplyMachine(Context& ctx, const IniFile& machine);

// --- implementation of the template ---
template <typename Other>
int ParseProgramArgs(const std::vector<std::string>& args, ProgramOptions& o, int (*usage)(const char*),
                     Other&& other) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string v;
    if (a == "--machine") {
      if (!NextValue(args, i, o.machine)) return usage("--machine needs a value");
    } else if (a == "--set") {
      if (!NextValue(args, i, v)) return usage("--set needs KEY=VALUE");
      const size_t eq = v.find('=');
      if (eq == std::string::npos || eq == 0) return usage("--set needs KEY=VALUE");
      o.sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (!a.empty() && a[0] == '-' && a.size() > 1) {
      const int status = other(args, i);
      if (status < 0) return usage(("unknown option " + a).c_str());
      if (status > 0) return status;
    } else if (o.program.empty()) {
      o.program = a;
    } else {
      return usage("only one PROGRAM");
    }
  }
  if (o.program.empty()) return usage("PROGRAM missing");
  return 0;
}

}  // namespace varnek::cli
