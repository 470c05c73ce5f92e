// Keystroke macro files: three-byte records of key presses and releases.
#include "script/keystroke_macro.h"

namespace varnek {

bool ReadMacroFile(const std::string& path, std::vector<KeyRecord>& records) {
  records.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  char bytes[3];
  // Reading stops at the first short read, so a trailing one or two bytes are dropped; an empty
  // file gives no records and true.
  while (in.read(bytes, 3))
    records.push_back(
        {static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]), static_cast<uint8_t>(bytes[2])});
  return true;
}

bool CopyMacroFile(const std::string& from, const std::string& to) {
  std::vector<KeyRecord> records;
  if (!ReadMacroFile(from, records)) return false;
  // A failed open puts the stream in a failed state, which the final check reports as false.
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  for (const KeyRecord& r : records) {
    const char bytes[3] = {static_cast<char>(r.key), static_cast<char>(r.shift), static_cast<char>(r.kind)};
    out.write(bytes, 3);
  }
  return static_cast<bool>(out);
}

bool MacroRecorder::Start(const std::string& path) {
  // Any earlier recording is closed first, and truncation makes the new file start empty.
  Stop();
  m_file.open(path, std::ios::binary | std::ios::trunc);
  return m_file.is_open();
}

void MacroRecorder::Record(uint8_t key, uint8_t shift, bool pressed) {
  // Without an open file, events are ignored.
  if (!m_file.is_open() || key == kVirtualKeyF4) return;
  const char bytes[3] = {static_cast<char>(key), static_cast<char>(shift),
                         static_cast<char>(pressed ? kKeyPressed : kKeyReleased)};
  m_file.write(bytes, 3);
  // Each record is flushed at once, so the file stays complete if recording is never stopped.
  m_file.flush();
}

void MacroRecorder::Stop() {
  if (m_file.is_open()) m_file.close();
  // Clearing the error flags lets a later Start open the stream again after a failed open.
  m_file.clear();
}

void CountPlayedKey(const KeyRecord& record, int& lineCounter, int& rangeEnd) {
  // Releases count for nothing; only presses move the counters.
  if (record.kind != kKeyPressed) return;
  if (record.key == kVirtualKeyDown) ++lineCounter;
  if (record.key == kVirtualKeyEnter) {
    ++lineCounter;
    ++rangeEnd;
  }
}

}  // namespace varnek
