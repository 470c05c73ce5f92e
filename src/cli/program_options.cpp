/*
 * Holds the shared front half of the program commands: finding and loading the machine file with
 * its --set overrides, reading the program's bytes, checking small option values, and applying the
 * loaded machine to an engine Context. A command fills ProgramOptions with ParseProgramArgs, then
 * calls LoadMachineFile or LoadMachineAndProgram, then ApplyMachine once its Context exists. The
 * overrides are written into the machine section before ApplyMachine reads it, so a --set value
 * replaces the file's own value for that key.
 */
#include "cli/program_options.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "base/huge_pages.h"
#include "base/text.h"
#include "engine/context.h"
#include "format/machine_file.h"

#ifndef VARNEK_SOURCE_DIR
// An empty value leaves the source tree's folder out of shippedMachine's search.
#define VARNEK_SOURCE_DIR ""
#endif

namespace varnek::cli {

namespace {

namespace fs = std::filesystem;

// A shipped machine by name (mill, lathe, edm; any case): share/varnek/machines beside the
// executable's folder, then the source tree's data/machines. Empty when none is found.
std::string shippedMachine(const std::string& name) {
  std::vector<fs::path> folders;
  std::error_code ec;
  // For an executable at /usr/bin/varnek-cli the folder searched is /usr/share/varnek/machines;
  // when the link cannot be resolved that folder is left out.
  const fs::path exe = fs::canonical("/proc/self/exe", ec);
  if (!ec) folders.push_back(exe.parent_path().parent_path() / "share" / "varnek" / "machines");
  const std::string source = VARNEK_SOURCE_DIR;
  if (!source.empty()) folders.push_back(fs::path(source) / "data" / "machines");
  for (const fs::path& folder : folders) {
    std::error_code dirError;
    // With an error code, a missing folder yields no entries instead of throwing; the
    // case-insensitive match lets "Mill.INI" answer "mill".
    for (const fs::directory_entry& e : fs::directory_iterator(folder, dirError)) {
      if (EqualsNoCase(e.path().filename().string(), name + ".ini")) return e.path().string();
    }
  }
  return {};
}

bool readFile(const std::string& path, std::string& bytes) {
  std::error_code ec;
  // A folder is refused before opening, since an ifstream may open one without failing.
  if (fs::is_directory(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // Read in one piece when the size is known (a plain file), else stream it.
  const std::uintmax_t size = fs::file_size(path, ec);
  // A size of 2^40 bytes or more, or an unknown size (ec set), takes the streaming path below.
  if (!ec && size < (std::uintmax_t{1} << 40)) {
    // A large program's fresh buffer filled a huge page at a time (see AdviseHugePages).
    bytes.clear();
    // Reserving and advising before the resize lets the advice reach the pages before they are
    // first touched.
    bytes.reserve(static_cast<size_t>(size));
    AdviseHugePages(bytes.data(), bytes.capacity());
    bytes.resize(static_cast<size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // gcount trims to what was actually read, so a file that shrank meanwhile is not an error;
    // only bad() fails the read.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return !in.bad();
  }
  std::ostringstream all;
  all << in.rdbuf();
  if (in.bad()) return false;
  bytes = std::move(all).str();
  return true;
}

std::string userDataFolder() {
  const char* data = std::getenv("VARNEK_DATA");
  if (data != nullptr && *data != '\0') {
    std::string folder = data;
    // A trailing slash is added so file names can be appended: "/data" becomes "/data/". Without
    // HOME the folder is "/.local/share/varnek/".
    if (folder.back() != '/') folder += '/';
    return folder;
  }
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.local/share/varnek/";
}

}  // namespace

bool NextValue(const std::vector<std::string>& args, size_t& i, std::string& out) {
  // False leaves i unchanged; on success i points at the value, which the caller's loop increment
  // then steps past.
  if (i + 1 >= args.size()) return false;
  out = args[++i];
  return true;
}

int LoadMachineFile(const char* command, const ProgramOptions& o, IniFile& machine) {
  std::string machinePath = o.machine;
  // Only these exact lowercase names choose a shipped file; anything else, "Mill" included, is
  // taken as a path.
  if (o.machine == "mill" || o.machine == "lathe" || o.machine == "edm") {
    machinePath = shippedMachine(o.machine);
    if (machinePath.empty()) {
      std::fprintf(stderr, "varnek-cli %s: the shipped machine file %s.ini was not found\n", command,
                   o.machine.c_str());
      return 1;
    }
  }
  if (!machine.Load(machinePath)) {
    std::fprintf(stderr, "varnek-cli %s: cannot read machine file %s\n", command, machinePath.c_str());
    return 1;
  }
  // The overrides are written in command-line order into the machine section.
  for (const auto& [key, value] : o.sets) machine.WriteString(kMachineSection, key, value);
  return 0;
}

int ViewByName(const std::string& name) {
  if (name == "top") return 1;
  if (name == "front") return 2;
  if (name == "right") return 3;
  if (name == "user") return 4;
  return 0;
}

bool ParsePictureSize(const std::string& text, int& width, int& height) {
  char* end = nullptr;
  const long w = std::strtol(text.c_str(), &end, 10);
  // "800x600" gives w 800, h 600 and end at the terminating NUL, so it passes; "800" gives h 0 and
  // "800x600px" leaves end on 'p', so both fail.
  const long h = (*end == 'x' || *end == 'X') ? std::strtol(end + 1, &end, 10) : 0;
  if (w < 1 || h < 1 || w > 16384 || h > 16384 || *end != '\0') return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

int LoadMachineAndProgram(const char* command, const ProgramOptions& o, IniFile& machine,
                          std::string& program) {
  if (int status = LoadMachineFile(command, o, machine)) return status;
  if (!readFile(o.program, program)) {
    std::fprintf(stderr, "varnek-cli %s: cannot read %s\n", command, o.program.c_str());
    return 1;
  }
  return 0;
}

bool ReadProgramFile(const std::string& path, std::string& bytes) {
  return readFile(path, bytes);
}

// The user data folder is set before ReadMachineKeys, which takes it; the lexer's directives are
// rebuilt after the format has been read.
void ApplyMachine(Context& ctx, const IniFile& machine) {
  ctx.userDataDir = userDataFolder();
  ReadMachineKeys(ctx.format, machine, ctx.userDataDir);
  ctx.lexer.RebuildDirectives();
}

}  // namespace varnek::cli
