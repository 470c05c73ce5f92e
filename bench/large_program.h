#pragma once

// The large real program the benchmarks run on: the file named by VARNEK_BENCH_PROGRAM, else
// ../shared/corpus/large/lcnc_stellabee1.ngc (169,220 lines) seen from the build or the bench
// folder. Read once; empty when none is found.
#include <cstdlib>
#include <string>

#include "files/text_file.h"

namespace varnek::bench {

inline const std::string& LargeProgram() {
  static const std::string text = [] {
    const char* named = std::getenv("VARNEK_BENCH_PROGRAM");
    std::string bytes, error;
    for (const std::string& path :
         {std::string(named ? named : ""), std::string("../shared/corpus/large/lcnc_stellabee1.ngc"),
          std::string("../../shared/corpus/large/lcnc_stellabee1.ngc")}) {
      if (!path.empty() && ReadFileBytes(path, bytes, error)) return bytes;
    }
    return std::string();
  }();
  return text;
}

}  // namespace varnek::bench
