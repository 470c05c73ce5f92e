#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace varnek {

// The lines of a drawing file one at a time, with any line break (CR LF, LF or a lone CR). The
// readers stop early (a full drawing, Escape), so a file is read in pieces and never held whole.
class LineSource {
public:
  virtual ~LineSource() = default;
  // The next line without its line break; false at the end. The view is valid until the next call.
  virtual bool Next(std::string_view& line) = 0;
};

// Lines of text held in memory (tests, fuzzing, the parse-only benchmark).
class TextLineSource : public LineSource {
public:
  explicit TextLineSource(std::string_view text) : m_text(text) {}
  bool Next(std::string_view& line) override;

private:
  std::string_view m_text;
  size_t m_pos = 0;
};

// Lines of an open file, read in blocks. A line longer than 1 MB is cut there (the rest of it
// comes as further lines), so a file without line breaks cannot take all memory.
class FileLineSource : public LineSource {
public:
  // Takes ownership of the open file and closes it.
  explicit FileLineSource(std::FILE* file) : m_file(file) {}
  ~FileLineSource() override;
  FileLineSource(const FileLineSource&) = delete;
  FileLineSource& operator=(const FileLineSource&) = delete;
  bool Next(std::string_view& line) override;
  // True when reading the file failed (as opposed to reaching its end).
  bool failed() const { return m_failed; }

private:
  bool fill();

  std::FILE* m_file;
  std::string m_buffer;
  size_t m_pos = 0;
  bool m_eof = false;
  bool m_failed = false;
};

}  // namespace varnek
