#pragma once

#include <string>
#include <string_view>

#include "base/run_flags.h"
#include "base/ui.h"
#include "cad/element_store.h"
#include "cad/drawing_state.h"
#include "cadfiles/line_source.h"

namespace varnek {

// Everything a drawing read or write works on: the element store, the messages, the abort flag,
// the drawing state, and the few machine settings the files depend on.
struct DrawingIo {
  ElementStore& store;
  Ui& ui;
  RunFlags& flags;
  DrawingState& state;
  Rgb background = kPaleGreenBackground;  // the plot background: colour 0 and 15 avoid it
  bool mirrorLatheCad = false;            // "MirrorLatheCad": the extents keep room for the mirror
  bool millCad = false;                   // the CAD type is Mill (tool drawings say so)
  bool metric = false;                    // "Metric": the unit written to IGES files
};

// The drawing file formats, chosen by the file name's extension.
enum class DrawingFormat { Cdl, Dxf, Iges, Unknown };
// ".CDL", ".DXF", ".IGS" (and ".IGES") in any case.
DrawingFormat DrawingFormatOf(std::string_view path);

struct DrawingReadOptions {
  bool merge = false;  // keep the drawing and add the elements read
  bool tool = false;   // a tool drawing: its header sets the tool nose (CDL only)
};

// Messages of the drawing files.
inline constexpr std::string_view kFileNotFoundMessage = "File Not Found";
inline constexpr std::string_view kCannotOpenCdlPrefix = "Cannot open file ";
inline constexpr std::string_view kCannotOpenPrefix = "Error; cannot open file ";
inline constexpr std::string_view kFileErrorPrefix = "File Error; ";
inline constexpr std::string_view kBinaryDxfPrefix = "Binary DXF files cannot be read: ";

// The steps every drawing read shares. Begin: the abort flag cleared, the scratch slot freed, the
// view table reset, the store cleared unless merging, elements marked as made by no NC line.
void BeginDrawingRead(DrawingIo& io, const DrawingReadOptions& options);
// End: the extents recomputed; a merge leaves the drawing modified, a load unmodified.
void EndDrawingRead(DrawingIo& io, const DrawingReadOptions& options);

// Tells a read loop when to stop: the store is full, or Escape (asked now and then) or a Cancel
// set the abort flag.
class ReadStop {
public:
  explicit ReadStop(DrawingIo& io) : m_io(io) {}
  bool operator()();

private:
  DrawingIo& m_io;
  unsigned m_count = 0;
};

// Opens a file for reading; nullptr when it cannot be opened.
std::FILE* OpenForReading(const std::string& path);

// Writes a drawing file (the old file stays whole when the write fails). On failure the file
// system's error goes through the kernel's reporter and "File Error; " and the name to the
// Prompt field; false.
bool WriteDrawingFile(DrawingIo& io, const std::string& path, std::string_view bytes, bool retry);

}  // namespace varnek
