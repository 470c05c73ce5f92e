#pragma once

#include <string>

#include "cadfiles/drawing_io.h"

namespace varnek {

// The fields of a CDL record: everything after the keyword (up to the first blank), blanks
// removed, split at commas. Field n is 1-based; a missing field is empty.
class CdlFields {
public:
  explicit CdlFields(std::string_view line);
  // The field's text; empty when the record has fewer fields.
  std::string_view text(int n) const;
  // The field as a number: 0 when missing or not a number.
  double number(int n) const;
  bool present(int n) const { return !text(n).empty(); }

private:
  std::string m_rest;
  std::array<std::string_view, 24> m_fields{};  // index 0 unused
  int m_count = 0;
};

// Reads CDL records from the lines into the element store (with the begin and end steps of every
// drawing read). With options.tool the tool header sets the drawing state's tool nose.
void ReadCdl(DrawingIo& io, LineSource& lines, const DrawingReadOptions& options);
// Read CDL (file name): "File Not Found" in the Command field when the file does not exist,
// "Cannot open file " and the name in the Prompt field when it cannot be opened; false then and
// nothing changes.
bool ReadCdlFile(DrawingIo& io, const std::string& path, const DrawingReadOptions& options);

// The text of a CDL file: the tool header (tool drawings), the defined views, then every live
// element in slot order; lines end in CR LF.
std::string CdlText(const DrawingIo& io, bool tool);
// Write CDL (file name): the file becomes the current CAD file (or tool file); false with
// "File Error; " and the name when it cannot be written.
bool WriteCdlFile(DrawingIo& io, const std::string& path, bool tool);

// The TEXT height written from the stored hundredths: 125 -> "1.25", 25 -> "0.25", 5 -> "0.05".
std::string CdlTextHeight(int hundredths);

}  // namespace varnek
