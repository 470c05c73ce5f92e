#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "base/ini_file.h"
#include "format/machine_file.h"

namespace varnek::testing_support {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed at the end of the test. It also
// serves as the user data folder of the loads made in it.
class TempDir {
public:
  TempDir() {
    std::random_device rd;
    m_path = fs::temp_directory_path() / ("varnek_fmt_" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(m_path);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(m_path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string file(const std::string& name) const { return (m_path / name).string(); }
  // The folder as the user data folder is given: with a trailing "/".
  std::string dir() const { return m_path.string() + "/"; }

private:
  fs::path m_path;
};

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// The keys in which two records differ, as the saved key texts show them, for failure messages.
inline std::string RecordDifferences(const MachineFormat& a, const MachineFormat& b) {
  IniFile ia, ib;
  WriteMachineKeys(a, ia, a.machineName);
  WriteMachineKeys(b, ib, b.machineName);
  std::string out;
  for (const std::string& key : ia.ReadSection(kMachineSection)) {
    std::string va = ia.ReadString(kMachineSection, key, "");
    std::string vb = ib.ReadString(kMachineSection, key, "<missing>");
    if (va != vb) out += "  " + key + ": " + va + " <> " + vb + "\n";
  }
  // Fields that a save does not write.
#define VARNEK_UNSAVED(field) \
  if (!(a.field == b.field)) out += "  " #field " differs\n";
  VARNEK_UNSAVED(gAndL)
  VARNEK_UNSAVED(multiCommentChar)
  VARNEK_UNSAVED(pickTolerance)
  VARNEK_UNSAVED(maxClip)
  VARNEK_UNSAVED(scheme)
  VARNEK_UNSAVED(solidCursor)
  VARNEK_UNSAVED(noSyncEditors)
  VARNEK_UNSAVED(autoCadProbe)
  VARNEK_UNSAVED(defaultScript)
  VARNEK_UNSAVED(fontName)
  VARNEK_UNSAVED(fontSize)
  VARNEK_UNSAVED(fontStyle)
  VARNEK_UNSAVED(fontColor)
  VARNEK_UNSAVED(cadFile)
  VARNEK_UNSAVED(ncFile)
  VARNEK_UNSAVED(ncFile1)
  VARNEK_UNSAVED(ncFile2)
  VARNEK_UNSAVED(windowState)
  VARNEK_UNSAVED(startWidth)
  VARNEK_UNSAVED(startHeight)
  VARNEK_UNSAVED(startLeft)
  VARNEK_UNSAVED(startTop)
  VARNEK_UNSAVED(machineName)
  VARNEK_UNSAVED(letters2)
  VARNEK_UNSAVED(use)
#undef VARNEK_UNSAVED
  if (out.empty() && !(a == b)) out = "  (a field differs that neither the save nor this list shows)\n";
  return out;
}

}  // namespace varnek::testing_support
