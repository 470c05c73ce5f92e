/*
 * Holds the steps that every drawing reader and writer shares: choosing the format by extension,
 * beginning and ending a read, the stop test for read loops, opening for reading, and writing with
 * error reporting. A reader calls BeginDrawingRead, loops while ReadStop allows, then calls
 * EndDrawingRead, which sets the top-view flag from view 1 and recomputes the extents from the
 * elements read.
 */
#include "cadfiles/drawing_io.h"

#include <cerrno>

#include "base/text.h"
#include "cad/geo_report.h"
#include "files/paths.h"
#include "files/text_file.h"

namespace varnek {
namespace {

// The kernel's number for a file-system error.
int fileErrorCode(int error) {
  switch (error) {
    case ENOENT:
      return 3;  // path not found
    case EACCES:
    case EPERM:
      return 5;
    case EROFS:
      return 150;
    case ENOSPC:
      return 101;
    default:
      // An error not listed passes through unchanged, and 0 gives 105.
      return error == 0 ? 105 : error;
  }
}

}  // namespace

DrawingFormat DrawingFormatOf(std::string_view path) {
  const std::string ext = UpperText(FileExtension(path));
  if (ext == ".CDL") return DrawingFormat::Cdl;
  if (ext == ".DXF") return DrawingFormat::Dxf;
  if (ext == ".IGS" || ext == ".IGES") return DrawingFormat::Iges;
  return DrawingFormat::Unknown;
}

void BeginDrawingRead(DrawingIo& io, const DrawingReadOptions& options) {
  io.flags.abort = false;
  io.store.Free(kScratchSlot);
  // The view table is reset even for a merge.
  io.state.views.Reset();
  io.store.SetTopViewDefined(true);
  if (!options.merge) io.store.Clear();
  io.store.SetSourceLine(-1);
}

void EndDrawingRead(DrawingIo& io, const DrawingReadOptions& options) {
  io.store.SetTopViewDefined(io.state.views.defined(1));
  io.store.RecomputeExtents();
  io.store.SetModified(options.merge);
}

bool ReadStop::operator()() {
  if (m_io.store.storeFull() || m_io.flags.abort) return true;
  // Escape is polled only on every 1024th call; once the abort flag is set, every later call
  // returns true at once.
  if ((++m_count & 1023) == 0 && m_io.ui.CheckEscape()) m_io.flags.abort = true;
  return m_io.flags.abort;
}

std::FILE* OpenForReading(const std::string& path) {
  // A folder is refused before fopen is tried.
  if (FolderExists(path)) return nullptr;
  return std::fopen(path.c_str(), "rb");
}

bool WriteDrawingFile(DrawingIo& io, const std::string& path, std::string_view bytes, bool retry) {
  std::string error;
  // errno is cleared before each try, so the reported code belongs to the last attempt.
  errno = 0;
  bool ok = WriteFileAtomic(path, bytes, error);
  if (!ok && retry) {
    errno = 0;
    ok = WriteFileAtomic(path, bytes, error);
  }
  if (ok) return true;
  const int code = fileErrorCode(errno);
  GeoReporter(io.ui, io.flags).Report(code);
  io.ui.SetPrompt(std::string(kFileErrorPrefix) + path);
  return false;
}

}  // namespace varnek
