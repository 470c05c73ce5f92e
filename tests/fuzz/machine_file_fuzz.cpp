// Fuzz target for machine files: any bytes are written to a file and loaded as a machine file;
// the loaded record is saved back into that file, loaded and saved again. Loading must never
// crash, and the second save must write exactly what the first wrote (what a save writes, a load
// reads back to the same record).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/headless_ui.h"
#include "format/machine_file.h"

namespace {

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varnek;
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  const std::string pid = std::to_string(getpid());
  const std::string path = (temp / ("varnek_machine_fuzz_" + pid + ".ini")).string();
  // The user data folder of this process: a machine file may name files inside it.
  const std::string userDataDir = (temp / ("varnek_machine_fuzz_user_" + pid)).string() + "/";
  std::string text(reinterpret_cast<const char*>(data), size);
  // An odd first byte puts the input inside the machine section, so keys are reached at once.
  if (size > 0 && (data[0] & 1) != 0) text = "[VARNEK]\n" + text.substr(1);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }

  HeadlessUi ui;
  MachineList machines;
  machines.paths[1] = path;
  LoadEnvironment env{.ui = ui, .userDataDir = userDataDir, .startUp = true};
  MachineFormat first;
  if (LoadMachineFormat(first, machines, 1, env) != LoadResult::Loaded) std::abort();
  if (!SaveMachineFormat(first, machines, ui)) std::abort();
  const std::string saved1 = readAll(path);

  MachineFormat second;
  if (LoadMachineFormat(second, machines, 1, env) != LoadResult::Loaded) std::abort();
  if (!SaveMachineFormat(second, machines, ui)) std::abort();
  const std::string saved2 = readAll(path);
  if (saved1 != saved2) std::abort();

  std::error_code ec;
  std::filesystem::remove(path, ec);
  return 0;
}
