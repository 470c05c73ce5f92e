// Arbitrary bytes as a DXF drawing file (see drawing_fuzz.h for what must hold).
#include "drawing_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varnek::fuzzing::FuzzReader(data, size, [](varnek::DrawingIo& io, varnek::LineSource& lines) {
    varnek::DrawingReadOptions options;
    varnek::ReadDxf(io, lines, options);
  });
  return 0;
}
