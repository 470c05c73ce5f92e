// Settings files on arbitrary text: the INI reader and what the preferences read from it. Checked:
// the text is kept as it was read (Parse of Text gives Text back), a written value reads back as
// written (line breaks as blanks, the blanks around it removed), the recent list written and read
// again is the same list, and the preferences and the window placement stay within their ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/ini_file.h"
#include "prefs/preferences.h"

namespace {

using namespace varnek;

void check(bool condition) {
  if (!condition) std::abort();
}

bool noFile(const std::string&) {
  return false;
}
bool anyFile(const std::string&) {
  return true;
}

// What a written value reads back as: line breaks turned into blanks, blanks around it removed.
std::string readBack(std::string_view value) {
  std::string s(value);
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const size_t last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t mode = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  IniFile ini;
  ini.Parse(text);
  const std::string kept = ini.Text();
  IniFile again;
  again.Parse(kept);
  check(again.Text() == kept);

  const Preferences prefs = ReadPreferences(ini, "/data/", (mode & 1) ? anyFile : noFile);
  check(prefs.lastFormat >= 0 && prefs.lastFormat <= kMaxMachines);
  check(prefs.plugIns.size() <= static_cast<size_t>(kMaxPlugIns));
  check(prefs.recent.size() <= static_cast<size_t>(kMaxRecentFiles));
  for (const std::string& r : prefs.recent) check(!r.empty());
  check(ReadRecentFiles(ini) == prefs.recent);

  // The recent list written back reads the same.
  std::vector<std::string> recent = prefs.recent;
  AddRecentFile(recent, readBack(text.substr(0, 40)).empty() ? "/x.nc" : readBack(text.substr(0, 40)));
  check(!recent.empty() && recent.size() <= static_cast<size_t>(kMaxRecentFiles));
  IniFile written;
  written.Parse(text);
  WriteRecentFiles(written, recent);
  check(ReadRecentFiles(written) == recent);
  for (size_t i = 0; i < recent.size(); ++i) {
    const std::string caption = RecentCaption(static_cast<int>(i + 1), recent[i]);
    check(RecentPath(caption) == recent[i]);
  }

  // A value written under a key taken from the text reads back.
  const size_t cut = text.size() / 2;
  const std::string key = readBack(text.substr(0, std::min<size_t>(cut, 12)));
  if (!key.empty() && key.find_first_of("=[];#") == std::string::npos) {
    const std::string value(text.substr(cut, 60));
    written.WriteString("Fuzz Section", key, value);
    check(written.ReadString("Fuzz Section", key, "?") == readBack(value));
    IniFile reread;
    reread.Parse(written.Text());
    check(reread.ReadString("Fuzz Section", key, "?") == readBack(value));
  }

  const int screenWidth = 640 + (mode >> 1);
  const int screenHeight = 480 + (mode >> 2);
  const WindowPlacement place = PlaceWindow(ini, screenWidth, screenHeight, (mode & 2) != 0);
  if (!place.useDefault) {
    check(place.width >= 100 && place.height >= 100);
    check(place.height <= screenHeight - 10 || place.height == screenHeight / 2);
    check(place.left <= screenWidth - 10 || place.left == screenWidth / 2);
  }
  return 0;
}
