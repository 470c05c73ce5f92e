/*
 * Dispatches load, save and path naming by the drawing format of the extension, and handles any
 * unrecognised extension as CDL. LoadDrawing and SaveDrawing hand off to that format's reader or
 * writer, then update the current file name or the modified flag only on success.
 */
#include "cadfiles/drawing_files.h"

#include "cadfiles/cdl_file.h"
#include "cadfiles/dxf_file.h"
#include "cadfiles/iges_file.h"
#include "files/paths.h"

namespace varnek {

bool LoadDrawing(DrawingIo& io, const std::string& path, bool merge) {
  DrawingReadOptions options;
  options.merge = merge;
  bool ok = false;
  switch (DrawingFormatOf(path)) {
    case DrawingFormat::Dxf:
      ok = ReadDxfFile(io, path, options);
      break;
    case DrawingFormat::Iges:
      ok = ReadIgesFile(io, path, options);
      break;
    default:
      ok = ReadCdlFile(io, path, options);
      break;
  }
  // A merge keeps the current file name.
  if (ok && !merge) io.state.cadFile = path;
  return ok;
}

bool SaveDrawing(DrawingIo& io, const std::string& path) {
  bool ok = false;
  switch (DrawingFormatOf(path)) {
    case DrawingFormat::Dxf:
      ok = WriteDxfFile(io, path);
      break;
    case DrawingFormat::Iges:
      ok = WriteIgesFile(io, path);
      break;
    default:
      ok = WriteCdlFile(io, path, false);
      break;
  }
  // The modified flag is cleared only after a successful write, so a failed save leaves the
  // drawing marked as changed.
  if (ok) io.store.SetModified(false);
  return ok;
}

std::string DrawingPathIn(std::string_view name, const MachineFormat& format) {
  // The folder text is joined to the name as is, with no separator added.
  if (name.empty() || HasFolder(name)) return std::string(name);
  switch (DrawingFormatOf(name)) {
    case DrawingFormat::Dxf:
      return format.dxfPathName + std::string(name);
    case DrawingFormat::Iges:
      return format.igesPathName + std::string(name);
    default:
      return format.cdlPathName + std::string(name);
  }
}

std::string WithDrawingExtension(std::string_view name, CadFileType type) {
  std::string out(name);
  // ".IGES" also counts as a drawing extension, so "PART.iges" is kept, while "PART" with the Dxf
  // type becomes "PART.DXF".
  if (DrawingFormatOf(name) != DrawingFormat::Unknown) return out;
  switch (type) {
    case CadFileType::Dxf:
      return out + ".DXF";
    case CadFileType::Iges:
      return out + ".IGS";
    default:
      return out + ".CDL";
  }
}

}  // namespace varnek
