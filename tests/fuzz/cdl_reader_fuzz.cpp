// Arbitrary bytes as a CDL drawing file (see drawing_fuzz.h for what must hold).
#include "drawing_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varnek::fuzzing::FuzzReader(data, size, [size](varnek::DrawingIo& io, varnek::LineSource& lines) {
    varnek::DrawingReadOptions options;
    options.tool = size % 2 == 1;
    varnek::ReadCdl(io, lines, options);
  });
  return 0;
}
