// Arbitrary bytes as an IGES drawing file (see drawing_fuzz.h for what must hold).
#include "drawing_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varnek::fuzzing::FuzzReader(data, size, [](varnek::DrawingIo& io, varnek::LineSource& lines) {
    varnek::DrawingReadOptions options;
    varnek::ReadIges(io, lines, options);
  });
  return 0;
}
