// Input no drawing program wrote: every reader gives a partial drawing or none, never a crash, and
// the store stays consistent (every element of a known kind, on a layer the store accepts).
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>

#include "cadfiles/cdl_file.h"
#include "cadfiles/dxf_file.h"
#include "cadfiles/iges_file.h"
#include "drawing_test_support.h"

namespace varnek {
namespace {

using testing_drawings::DrawingBench;

enum class Format { Cdl, Dxf, Iges };

void Read(Format f, DrawingBench& b, const std::string& text) {
  TextLineSource lines(text);
  switch (f) {
    case Format::Cdl:
      ReadCdl(b.io, lines, {});
      break;
    case Format::Dxf:
      ReadDxf(b.io, lines, {});
      break;
    case Format::Iges:
      ReadIges(b.io, lines, {});
      break;
  }
}

// The written file of a drawing of one line, one arc and one point in each format.
std::string Written(Format f) {
  DrawingBench b;
  b.MakeLine(1, 2, 3, 4);
  b.MakeArc(5, 6, 2, 10, 100);
  b.MakePoint(7, 8, 9);
  switch (f) {
    case Format::Cdl:
      return CdlText(b.io, false);
    case Format::Dxf:
      return DxfText(b.store);
    default:
      return IgesText(b.store, false);
  }
}

struct BadCase {
  const char* name;
  std::string (*make)(Format);
  int most;  // at most this many elements come out
};

std::string binary(Format) {
  std::string s;
  for (int i = 0; i < 4096; ++i) s += static_cast<char>((i * 131 + 7) % 256);
  return s;
}

const BadCase kCases[] = {
    {"empty", [](Format) { return std::string(); }, 0},
    {"binary", binary, 3},
    {"nul bytes", [](Format) { return std::string(1000, '\0'); }, 0},
    {"one long line", [](Format) { return std::string(3 << 20, '7'); }, 0},
    // cut in the middle of the last element: the first ones stay
    {"truncated",
     [](Format f) {
       const std::string w = Written(f);
       return w.substr(0, w.size() * 3 / 4);
     },
     3},
    {"huge coordinates",
     [](Format f) {
       std::string w = Written(f);
       for (size_t at = w.find("2.0"); at != std::string::npos; at = w.find("2.0", at + 8))
         w.replace(at, 3, "1e300");
       return w;
     },
     3},
    {"not numbers",
     [](Format f) {
       std::string w = Written(f);
       for (char& c : w)
         if (c == '1' || c == '5') c = 'x';
       return w;
     },
     3},
};

class BadInputTest : public ::testing::TestWithParam<std::tuple<Format, int>> {};

TEST_P(BadInputTest, PartialDrawingAtMost) {
  const auto [format, index] = GetParam();
  const BadCase& c = kCases[index];
  DrawingBench b;
  b.MakeLine(0, 0, 1, 1);
  Read(format, b, c.make(format));
  const auto live = b.Live();
  EXPECT_LE(static_cast<int>(live.size()), c.most) << c.name;
  for (const CadElement& e : live) {
    EXPECT_TRUE(IsElementType(static_cast<int>(e.type))) << c.name;
    EXPECT_GE(e.layer, 1) << c.name;
    EXPECT_LE(e.layer, 254) << c.name;
    for (double v : e.p) EXPECT_TRUE(std::isfinite(v)) << c.name;
  }
  EXPECT_FALSE(b.store.modified());
}

INSTANTIATE_TEST_SUITE_P(AllReaders, BadInputTest,
                         ::testing::Combine(::testing::Values(Format::Cdl, Format::Dxf, Format::Iges),
                                            ::testing::Range(0, static_cast<int>(std::size(kCases)))));

TEST(BadInput, TruncatedFilesKeepTheElementsBeforeTheCut) {
  for (Format f : {Format::Cdl, Format::Dxf, Format::Iges}) {
    const std::string w = Written(f);
    DrawingBench b;
    // The DXF and IGES cuts fall inside the point, after the line and the arc.
    Read(f, b, w.substr(0, f == Format::Iges ? w.rfind("116,") : w.rfind("POINT")));
    const auto live = b.Live();
    ASSERT_EQ(live.size(), 2u) << static_cast<int>(f);
    EXPECT_EQ(live[0].type, ElementType::Line);
    EXPECT_EQ(live[1].type, ElementType::Arc);
  }
}

TEST(BadInput, HugeCoordinatesLeaveThoseElementsOut) {
  for (Format f : {Format::Cdl, Format::Dxf, Format::Iges}) {
    std::string w = Written(f);
    // The line's X1 (1.0) becomes far outside the drawing range (same length: IGES columns stay).
    w.replace(w.find("1.0", w.find(f == Format::Iges ? "110," : "LINE")), 3, "9e9");
    DrawingBench b;
    Read(f, b, w);
    const auto live = b.Live();
    ASSERT_EQ(live.size(), 2u) << static_cast<int>(f);
    EXPECT_EQ(live[0].type, ElementType::Arc);
    EXPECT_EQ(live[1].type, ElementType::Point);
  }
}

}  // namespace
}  // namespace varnek
