#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace varnek {

// One recorded key event of a keystroke macro file: three bytes, no header.
struct KeyRecord {
  uint8_t key = 0;    // virtual key code
  uint8_t shift = 0;  // shift state at the time of the event
  uint8_t kind = 0;   // 1 key released, 2 key pressed
};

inline constexpr uint8_t kKeyReleased = 1;
inline constexpr uint8_t kKeyPressed = 2;
inline constexpr uint8_t kVirtualKeyF4 = 115;
inline constexpr uint8_t kVirtualKeyDown = 40;
inline constexpr uint8_t kVirtualKeyEnter = 13;
// The working macro in the script folder.
inline constexpr const char* kWorkingMacro = "varnek.key";

// The records of a macro file; false when it cannot be opened. A short tail is ignored.
bool ReadMacroFile(const std::string& path, std::vector<KeyRecord>& records);
// Copies a macro file record by record; false when either file cannot be opened.
bool CopyMacroFile(const std::string& from, const std::string& to);

// Recording into the working macro: Start creates an empty file, Record appends one record per
// key press or release (except F4, which plays macros), Stop closes the file.
class MacroRecorder {
public:
  bool Start(const std::string& path);
  void Record(uint8_t key, uint8_t shift, bool pressed);
  void Stop();
  bool recording() const { return m_file.is_open(); }

private:
  std::ofstream m_file;
};

// While a macro plays: each press of Down adds one to the line counter, each press of Enter one
// to the line counter and one to the range end.
void CountPlayedKey(const KeyRecord& record, int& lineCounter, int& rangeEnd);

}  // namespace varnek
