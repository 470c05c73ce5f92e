#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace varnek {

// Where an output writes its lines, one at a time. Write returns false once writing has failed.
class LineSink {
public:
  virtual ~LineSink() = default;
  virtual bool Write(std::string_view line) = 0;
};

// A text file written line by line while a plot runs. The lines are gathered in a buffer that is
// written out whenever it fills, so a full disk is noticed during the plot. A regular file is
// written beside its target and renamed over it by Commit, so the target is either the old file or
// the complete new one; a device or pipe ("/dev/stdout") is written directly.
class LineFile : public LineSink {
public:
  LineFile() = default;
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;
  ~LineFile() override { Discard(); }

  // Creates the file; false (with the system's reason in error()) when it cannot be created.
  bool Open(const std::string& path, std::string_view lineBreak);
  // Writes to a stream that stays open (standard output); Commit flushes it.
  void Attach(std::FILE* stream, std::string_view lineBreak);
  bool Write(std::string_view line) override;
  // Writes what is left, closes the file and puts it in place; false when any write failed.
  bool Commit();
  // Closes the file and removes what was written of it (the target keeps its old contents).
  void Discard();

  bool isOpen() const { return m_file != nullptr; }
  bool failed() const { return m_failed; }
  const std::string& error() const { return m_error; }
  const std::string& path() const { return m_path; }

private:
  bool flush();
  void fail(int err);

  std::FILE* m_file = nullptr;
  std::string m_path;
  std::string m_temp;  // empty when the target is written directly
  bool m_attached = false;
  std::string m_break = "\r\n";
  std::string m_buffer;
  std::string m_error;
  bool m_failed = false;
};

}  // namespace varnek
