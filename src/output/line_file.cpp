/*
 * Gathers lines with a chosen line break in a memory buffer and flushes it to an unbuffered stdio
 * stream whenever it reaches 64 KiB, so write errors surface while the plot still runs. Open
 * writes a regular target through a ".vnsave~" temporary that Commit renames over it. Devices and
 * pipes are opened directly, and attached streams are never closed here. The first error's text is
 * kept. Once m_failed is set, Write refuses further lines and Commit discards the output.
 */
#include "output/line_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace varnek {

namespace fs = std::filesystem;

namespace {

// The buffer is written out when it holds this much.
constexpr size_t kFlushSize = 64 * 1024;

}  // namespace

bool LineFile::Open(const std::string& path, std::string_view lineBreak) {
  // Discarding first closes any earlier stream and removes its temporary, so one LineFile can be
  // reopened.
  Discard();
  m_path = path;
  m_break = lineBreak;
  m_error.clear();
  m_failed = false;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // A path that exists but is not a regular file is written directly; a status error counts as not
  // special, so the temporary is used.
  const bool special = !ec && fs::exists(status) && !fs::is_regular_file(status);
  if (!ec && fs::is_directory(status)) {
    fail(EISDIR);
    return false;
  }
  m_temp = special ? std::string() : path + ".vnsave~";
  errno = 0;
  m_file = std::fopen(special ? path.c_str() : m_temp.c_str(), "wb");
  if (m_file == nullptr) {
    // fopen may leave errno at zero; EIO still gives a message.
    fail(errno != 0 ? errno : EIO);
    return false;
  }
  // The lines are buffered here; the stream passes each chunk straight on, so its errors show.
  std::setvbuf(m_file, nullptr, _IONBF, 0);
  m_buffer.reserve(kFlushSize + 256);
  return true;
}

void LineFile::Attach(std::FILE* stream, std::string_view lineBreak) {
  Discard();
  m_path = "-";
  m_break = lineBreak;
  m_error.clear();
  m_failed = false;
  m_file = stream;
  m_attached = true;
  m_buffer.reserve(kFlushSize + 256);
}

void LineFile::fail(int err) {
  m_failed = true;
  // Only the first error is kept, so later flush or close failures do not hide the cause.
  if (m_error.empty()) m_error = std::strerror(err);
}

bool LineFile::flush() {
  // With nothing buffered this only reports the state; once failed, the buffer is never written.
  if (m_buffer.empty() || m_failed) return !m_failed;
  errno = 0;
  const size_t written = std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file);
  if (written != m_buffer.size()) fail(errno != 0 ? errno : EIO);
  m_buffer.clear();
  return !m_failed;
}

bool LineFile::Write(std::string_view line) {
  if (m_file == nullptr || m_failed) return false;
  m_buffer.append(line);
  m_buffer.append(m_break);
  // For example, a line that brings the buffer to 65536 bytes triggers a flush, and the flush
  // result becomes Write's result.
  return m_buffer.size() < kFlushSize || flush();
}

bool LineFile::Commit() {
  if (m_file == nullptr) return false;
  flush();
  errno = 0;
  if (std::fflush(m_file) != 0) fail(errno != 0 ? errno : EIO);
  errno = 0;
  // An attached stream stays open for its owner; only a file opened by Open is closed.
  if (!m_attached && std::fclose(m_file) != 0) fail(errno != 0 ? errno : EIO);
  m_file = nullptr;
  m_attached = false;
  if (m_failed) {
    Discard();
    return false;
  }
  if (m_temp.empty()) return true;
  std::error_code ec;
  const fs::file_status old = fs::status(m_path, ec);
  // The new file takes the old target's permissions before replacing it; a failure here is
  // ignored.
  if (!ec && fs::exists(old)) fs::permissions(m_temp, old.permissions(), ec);
  ec.clear();
  // The rename replaces the target in one step, so it holds either the old file or the complete
  // new one.
  fs::rename(m_temp, m_path, ec);
  if (ec) {
    m_failed = true;
    m_error = ec.message();
    Discard();
    return false;
  }
  m_temp.clear();
  return true;
}

void LineFile::Discard() {
  if (m_file != nullptr && !m_attached) std::fclose(m_file);
  m_file = nullptr;
  m_attached = false;
  m_buffer.clear();
  if (!m_temp.empty()) {
    std::error_code ignored;
    fs::remove(m_temp, ignored);
    m_temp.clear();
  }
}

}  // namespace varnek
