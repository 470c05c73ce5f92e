/*
 * Whole-file reading, line splitting, writing through a temporary file, and file status queries.
 * Failures come back as the system's reason text, not as exceptions, because every filesystem call
 * takes an error_code. LineBreakStyleFrom and LineBreakText map the stored save-style number to
 * the bytes that end each line.
 */
#include "files/text_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace varnek {

namespace fs = std::filesystem;

LineBreakStyle LineBreakStyleFrom(int value) {
  if (value == 2) return LineBreakStyle::Cr;
  if (value == 3) return LineBreakStyle::Lf;
  return LineBreakStyle::CrLf;
}

std::string_view LineBreakText(LineBreakStyle style) {
  switch (style) {
    case LineBreakStyle::Cr:
      return "\r";
    case LineBreakStyle::Lf:
      return "\n";
    case LineBreakStyle::CrLf:
      break;
  }
  // CrLf, and any value outside the enum, falls through to CR LF.
  return "\r\n";
}

std::vector<std::string> SplitLines(std::string_view bytes, bool skipNulls) {
  std::vector<std::string> lines;
  size_t start = 0;
  const size_t n = bytes.size();
  auto addLine = [&](size_t from, size_t to) {
    std::string_view part = bytes.substr(from, to - from);
    // A part with no NUL in it is stored as it is; a cleaned copy is built only when there is a
    // NUL to drop.
    if (!skipNulls || part.find('\0') == std::string_view::npos) {
      lines.emplace_back(part);
      return;
    }
    std::string clean;
    clean.reserve(part.size());
    for (char c : part) {
      if (c != '\0') clean.push_back(c);
    }
    lines.push_back(std::move(clean));
  };
  size_t i = 0;
  while (i < n) {
    const char c = bytes[i];
    if (c == '\n' || c == '\r') {
      addLine(start, i);
      // A CR directly followed by LF counts as one break, so "a\r\n\nb" gives "a", "" and "b".
      i += (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  // Only text after the last break makes a further line, so "a\n" gives one line and empty input
  // gives none.
  if (start < n) addLine(start, n);
  return lines;
}

bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& error) {
  std::error_code ec;
  // A folder is reported as "is a directory" instead of being read; if the check itself fails, the
  // code goes on to the open.
  if (fs::is_directory(path, ec)) {
    error = std::strerror(EISDIR);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::strerror(errno);
    return false;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  std::string data;
  if (size > 0) {
    data.resize(static_cast<size_t>(size));
    in.read(data.data(), size);
    // The string shrinks to the bytes actually read, in case the file got shorter after its size
    // was taken.
    data.resize(static_cast<size_t>(in.gcount()));
  }
  // Only badbit counts as failure; the eof and fail bits set by a short read do not.
  if (in.bad()) {
    error = std::strerror(EIO);
    return false;
  }
  bytes = std::move(data);
  return true;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string& error) {
  const fs::path target(path);
  fs::path temp = target;
  // The temporary file lies in the target's own folder, so the rename never has to cross folders.
  temp += ".vnsave~";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = std::strerror(errno);
      return false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      // errno may be 0 after a stream failure; EIO then still gives a non-empty reason.
      error = std::strerror(errno != 0 ? errno : EIO);
      out.close();
      std::error_code ignored;
      fs::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  const fs::file_status old = fs::status(target, ec);
  // Permissions are copied only when the target's status could be read; a failure here is cleared
  // so it is not taken for a rename failure.
  if (!ec && fs::exists(old)) fs::permissions(temp, old.permissions(), ec);
  ec.clear();
  // On a failed rename the temporary file is removed and the old target stays as it was.
  fs::rename(temp, target, ec);
  if (ec) {
    error = ec.message();
    std::error_code ignored;
    fs::remove(temp, ignored);
    return false;
  }
  return true;
}

std::string FileErrorText(const std::string& path, const std::string& reason) {
  return "Cannot open file \"" + path + "\". " + reason;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

bool FolderExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

bool IsReadOnlyFile(const std::string& path) {
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (ec || !fs::exists(st)) return false;
  // Only the owner's write bit is looked at, and a missing file counts as writable.
  return (st.permissions() & fs::perms::owner_write) == fs::perms::none;
}

long long FileAge(const std::string& path) {
  std::error_code ec;
  const auto t = fs::last_write_time(path, ec);
  if (ec) return 0;
  // The file clock is converted to the system clock so the count starts at the system epoch.
  const auto sys = std::chrono::file_clock::to_sys(t);
  return static_cast<long long>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(sys.time_since_epoch()).count());
}

}  // namespace varnek
