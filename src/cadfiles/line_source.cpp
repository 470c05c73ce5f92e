#include "cadfiles/line_source.h"

#include <cstring>

namespace varnek {
namespace {

constexpr size_t kBlock = 1 << 16;
constexpr size_t kLongestLine = 1 << 20;

// Splits the next line off text[pos..]: the line and the position after its break. `atEnd`
// tells whether more text can follow; without it a line that runs to the end, or ends in a CR
// that may be the first half of CR LF, is not complete.
bool splitLine(std::string_view text, size_t& pos, std::string_view& line, bool atEnd) {
  if (pos >= text.size()) return false;
  const char* start = text.data() + pos;
  const size_t rest = text.size() - pos;
  size_t i = 0;
  while (i < rest && start[i] != '\n' && start[i] != '\r') ++i;
  if (i == rest) {
    if (!atEnd && rest < kLongestLine) return false;
    const size_t n = rest < kLongestLine ? rest : kLongestLine;
    line = std::string_view(start, n);
    pos += n;
    return true;
  }
  size_t next = i + 1;
  if (start[i] == '\r') {
    if (i + 1 == rest && !atEnd) return false;
    if (i + 1 < rest && start[i + 1] == '\n') ++next;
  }
  line = std::string_view(start, i);
  pos += next;
  return true;
}

}  // namespace

bool TextLineSource::Next(std::string_view& line) {
  return splitLine(m_text, m_pos, line, true);
}

FileLineSource::~FileLineSource() {
  if (m_file) std::fclose(m_file);
}

bool FileLineSource::fill() {
  if (m_eof) return false;
  m_buffer.erase(0, m_pos);
  m_pos = 0;
  const size_t old = m_buffer.size();
  m_buffer.resize(old + kBlock);
  const size_t got = std::fread(m_buffer.data() + old, 1, kBlock, m_file);
  m_buffer.resize(old + got);
  if (got < kBlock) {
    m_eof = true;
    if (std::ferror(m_file)) m_failed = true;
  }
  return got > 0;
}

bool FileLineSource::Next(std::string_view& line) {
  for (;;) {
    if (splitLine(m_buffer, m_pos, line, m_eof)) return true;
    if (!fill() && m_eof) return splitLine(m_buffer, m_pos, line, true);
  }
}

}  // namespace varnek
