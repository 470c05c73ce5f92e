/*
 * Tests the IGES reader and writer. Small drawings are built on a DrawingBench, written with
 * IgesText or WriteIgesFile, and parsed back with ReadIges through a TextLineSource. The helpers
 * build fixed-column records by hand. Rec pads text to 72 columns and appends the section letter
 * and sequence. Dir makes the two directory records of one entity. Param makes a parameter record
 * whose columns 65 to 72 point back at its directory entry. Reader tests feed these hand-built
 * sections and check the resulting live elements' layer, style, colour, view and parameters.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../files/test_folder.h"
#include "cadfiles/file_colours.h"
#include "cadfiles/iges_file.h"
#include "drawing_test_support.h"

namespace varnek {
namespace {

using testing_drawings::DrawingBench;
using testing_files::TestFolder;

// Empty read options are passed. The returned info is handed back so tests can check fields such
// as metric.
IgesReadInfo ReadText(DrawingBench& b, const std::string& text) {
  TextLineSource lines(text);
  return ReadIges(b.io, lines, {});
}

// Splitting on '\n' and dropping a trailing '\r' leaves each CRLF record as its bare 80 columns. A
// last line without a newline is still kept.
std::vector<std::string> Records(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

// A record of 80 columns: text in 1 to 72, then the section and sequence.
std::string Rec(const std::string& text, const std::string& tail) {
  // resize both pads short text and cuts text longer than 72. An 8-character tail therefore gives
  // 80 columns, e.g. Rec("abc", "S0000001") is "abc", 69 blanks, "S0000001", CRLF.
  std::string r = text;
  r.resize(72, ' ');
  return r + tail + "\r\n";
}

// A directory entry of two records for one entity (fields of 8 columns).
std::string Dir(int type, int param, int font, int level, int matrix, int colour, int seq) {
  // The first record is nine IGES fields, 8 × 8 + the 8-digit status = 72 characters, so 80 bytes
  // hold it with its terminator. The fields are type, parameter pointer, structure, font, level,
  // view, matrix pointer, label and status.
  char a[80], b[80];
  std::snprintf(a, sizeof a, "%8d%8d%8d%8d%8d%8s%8d%8s00000000", type, param, 0, font, level, "", matrix, "");
  // The second record holds type, line weight 0, colour number and a parameter line count of 1.
  std::snprintf(b, sizeof b, "%8d%8d%8d%8d", type, 0, colour, 1);
  char s1[16], s2[16];
  // The entity takes sequences seq and seq + 1, so the next entry must start at seq + 2; callers
  // use 1, 3, 5.
  std::snprintf(s1, sizeof s1, "D%07d", seq);
  std::snprintf(s2, sizeof s2, "D%07d", seq + 1);
  return Rec(a, s1) + Rec(b, s2);
}

// The pointer is the directory sequence of the owning entity, e.g. Param("116,7.,8.,9.;", 3, 2)
// belongs to the entry at D0000003.
std::string Param(const std::string& data, int directory, int seq) {
  std::string r = data;
  r.resize(64, ' ');
  char ptr[16], s[16];
  std::snprintf(ptr, sizeof ptr, "%8d", directory);
  std::snprintf(s, sizeof s, "P%07d", seq);
  return r + ptr + s + "\r\n";
}

// The expected count is 1 start + 2 global + 8 directory (a 124 matrix plus three elements, two
// records each) + 4 parameter + 1 terminate = 16 records.
TEST(IgesWriter, RecordsAsWritten) {
  DrawingBench b;
  b.MakeLine(0, 0, 3, 4.5, 2, kPalette[12]);
  b.MakeArc(1, 2, 1, 0, 90, 5, kPalette[9]);
  b.MakePoint(1, 2, 3, 7, kPalette[15]);
  const auto r = Records(IgesText(b.store, false));
  ASSERT_EQ(r.size(), 1u + 2 + 8 + 4 + 1);
  for (const std::string& line : r) EXPECT_EQ(line.size(), 80u) << line;
  EXPECT_EQ(r[0], std::string(72, ' ') + "S0000001");
  EXPECT_EQ(r[1].substr(0, 50), "1H,,1H;,,,6HVARNEK,1H1,16,8,24,8,56,,1.,1,4HINCH,1");
  EXPECT_EQ(r[1].substr(72), "G0000001");
  EXPECT_EQ(r[2].substr(0, 40), "13H850101.010000,1.000000000E-04,100.,,;");
  EXPECT_EQ(r[3], "     124       1       1       1       1               0        00000000D0000001");
  EXPECT_EQ(r[4], "     124       0       3       1                                        D0000002");
  // The fifth field carries each element's layer: 2 for the line, 5 for the arc, 7 for the point.
  EXPECT_EQ(r[5], "     110       2       1       1       2               0        00000000D0000003");
  EXPECT_EQ(r[6], "     110       0       2       1                                        D0000004");
  EXPECT_EQ(r[7].substr(0, 40), "     100       3       1       1       5");
  EXPECT_EQ(r[8].substr(0, 24), "     100       0       4");
  EXPECT_EQ(r[9].substr(0, 40), "     116       4       1       1       7");
  EXPECT_EQ(r[10].substr(0, 24), "     116       0       8");
  EXPECT_EQ(r[11], "124,1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,0.;                               1P0000001");
  EXPECT_EQ(r[12].substr(0, 30), "110,.0,.0,.0,3.0,4.5,.0;      ");
  EXPECT_EQ(r[12].substr(64), "       3P0000002");
  // Arc (1,2) radius 1 from 0° to 90° is written as z 0, centre (1,2), start (2,2), end (1,3).
  EXPECT_EQ(r[13].substr(0, 30), "100,.0,1.0,2.0,2.0,2.0,1.0,3.0");
  EXPECT_EQ(r[14].substr(0, 16), "116,1.0,2.0,3.0;");
  // The terminate record counts the records of each section: 1 S, 2 G, 8 D, 4 P.
  EXPECT_EQ(r[15].substr(0, 32), "S0000001G0000002D0000008P0000004");
  EXPECT_EQ(r[15].substr(72), "T0000001");
}

TEST(IgesWriter, MetricFormat) {
  DrawingBench b;
  const auto r = Records(IgesText(b.store, true));
  // Metric output writes units flag 2 with "2HMM" in the global section, and the reader reports
  // metric from it.
  EXPECT_NE(r[1].find(",1.,2,2HMM,1,0.01,"), std::string::npos);
  DrawingBench back;
  EXPECT_TRUE(ReadText(back, IgesText(b.store, true)).metric);
  EXPECT_FALSE(ReadText(back, IgesText(b.store, false)).metric);
}

TEST(IgesFile, RoundTripKeepsGeometryLayersAndColours) {
  TestFolder folder;
  DrawingBench a;
  a.MakeLine(-12345.6789, 2, 3, 4, 2, kPalette[12]);
  a.MakeArc(1, 2, 3, 30, 300, 5, kPalette[9]);
  a.MakeArc(-1, -2, 4, 0, 360, 5, kPalette[13]);
  a.MakePoint(1, 2, 3, 254, kPalette[4]);
  const std::string path = folder / "round.igs";
  ASSERT_TRUE(WriteIgesFile(a.io, path));
  DrawingBench b;
  ASSERT_TRUE(ReadIgesFile(b.io, path, {}));
  const auto before = a.Live(), after = b.Live();
  ASSERT_EQ(after.size(), before.size());
  // Arcs are kept by their end points (four decimals), so their angles come back to 0.001 degree.
  for (size_t i = 0; i < before.size(); ++i) testing_drawings::ExpectSameElement(before[i], after[i], 1e-3);
  // Reading a file into a store leaves it unmodified.
  EXPECT_FALSE(b.store.modified());
}

TEST(IgesReader, LevelsColoursAndFonts) {
  struct Case {
    int level, font, colour;
    int layer, style;
    Rgb rgb;
  };
  // In these cases levels 300 and -3 become layer 254, 0 becomes 1, and 17 stays. Fonts other than
  // 2 give style 1. Colour numbers 99 and -2 both read as kPalette[10].
  const Case cases[] = {
      {300, 2, 2, 254, 2, kPalette[12]}, {0, 1, 4, 1, 1, kPalette[9]},   {-3, 5, 8, 254, 1, kPalette[15]},
      {17, 0, 99, 17, 1, kPalette[10]},  {3, 1, 15, 3, 1, kPalette[14]}, {3, 1, -2, 3, 1, kPalette[10]},
  };
  for (const Case& c : cases) {
    DrawingBench b;
    ReadText(b, Dir(110, 1, c.font, c.level, 0, c.colour, 1) + Param("110,1.,2.,3.,4.,5.,6.;", 1, 1));
    const auto live = b.Live();
    ASSERT_EQ(live.size(), 1u) << c.level;
    EXPECT_EQ(live[0].layer, c.layer) << c.level;
    EXPECT_EQ(live[0].style, c.style) << c.level;
    EXPECT_EQ(live[0].colour, c.rgb) << c.level;
    EXPECT_EQ(live[0].p, (std::array<double, 6>{1, 2, 3, 4, 5, 6}));
  }
}

TEST(IgesReader, ColourOfTheBackgroundBecomesTheCurrentColour) {
  DrawingBench b;
  b.io.background = kPalette[15];
  b.store.SetCurrentColour(kPalette[3]);
  // Colour 8 reads as kPalette[15], which equals the background here, so the store's current
  // colour kPalette[3] is used instead.
  ReadText(b, Dir(116, 1, 1, 1, 0, 8, 1) + Param("116,1.,2.,0.;", 1, 1));
  ASSERT_EQ(b.Live().size(), 1u);
  EXPECT_EQ(b.Live()[0].colour, kPalette[3]);
}

TEST(IgesReader, ArcWithCoincidentEndsIsAFullCircle) {
  DrawingBench b;
  // Centre (1,1) at z 2, with start and end both (4,1), gives radius 3 and a 0 to 360 span.
  ReadText(b, Dir(100, 1, 1, 1, 0, 3, 1) + Param("100,2.,1.,1.,4.,1.,4.,1.;", 1, 1));
  const auto live = b.Live();
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(live[0].p, (std::array<double, 6>{1, 1, 2, 3, 0, 360}));
}

TEST(IgesReader, ContinuedParametersAndDExponents) {
  DrawingBench b;
  // The parameter text runs across records until ';', and "1.5D1" reads as 15.
  ReadText(b, Dir(110, 1, 1, 1, 0, 3, 1) + Param("110,1.5D1,", 1, 1) + Param("2.,3.,", 1, 2) +
                  Param("4.,5.D0,6.;", 1, 3));
  const auto live = b.Live();
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(live[0].p, (std::array<double, 6>{15, 2, 3, 4, 5, 6}));
}

TEST(IgesReader, MirrorMatrixTurnsItsArcsOver) {
  DrawingBench b;
  // The arc's matrix pointer 1 names the 124 at D0000001, which negates x and z. Its 0°–90° arc at
  // z 2 comes back at z -2, with the span reversed to 90°–180°.
  ReadText(b, Dir(124, 1, 1, 1, 0, 3, 1) + Dir(100, 2, 1, 1, 1, 3, 3) +
                  Param("124,-1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,-1.,0.;", 1, 1) +
                  Param("100,2.,0.,0.,1.,0.,0.,1.;", 3, 2));
  const auto live = b.Live();
  ASSERT_EQ(live.size(), 1u);
  const CadElement& e = live[0];
  EXPECT_EQ(e.view, 1);
  EXPECT_DOUBLE_EQ(e.p[0], 0);
  EXPECT_DOUBLE_EQ(e.p[2], -2);
  EXPECT_DOUBLE_EQ(e.p[4], 90);   // 180 - 90
  EXPECT_DOUBLE_EQ(e.p[5], 180);  // 180 - 0
}

TEST(IgesReader, FrontMatrixPutsItsArcsInTheFrontView) {
  DrawingBench b;
  // This matrix maps the arc into view 2.
  ReadText(b, Dir(124, 1, 1, 1, 0, 3, 1) + Dir(100, 2, 1, 1, 1, 3, 3) +
                  Param("124,1.,0.,0.,0.,0.,0.,1.,0.,0.,-1.,0.,0.;", 1, 1) +
                  Param("100,2.,0.,0.,1.,0.,0.,1.;", 3, 2));
  ASSERT_EQ(b.Live().size(), 1u);
  EXPECT_EQ(b.Live()[0].view, 2);
}

TEST(IgesReader, BrokenDirectoryEntriesMakeNothing) {
  // The second record names another type; another entry lacks its second record; a parameter
  // entry points at no directory entry and another never ends.
  const std::string broken =
      Rec("     110       1       0       1       1               0        00000000", "D0000001") +
      Rec("     116       0       3       1", "D0000002") + Dir(116, 2, 1, 1, 0, 3, 3) +
      Rec("     110       3       0       1       1", "D0000005") + Param("110,1.,2.,3.,4.,5.,6.;", 1, 1) +
      Param("116,7.,8.,9.;", 3, 2) + Param("116,1.,1.,1.;", 41, 3) + Param("110,1.,2.,3.,", 5, 4);
  // Only the intact entry at D3/D4 with parameter "116,7.,8.,9.;" survives, giving one point at x
  // 7.
  DrawingBench b;
  ReadText(b, broken);
  const auto live = b.Live();
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(live[0].type, ElementType::Point);
  EXPECT_DOUBLE_EQ(live[0].p[0], 7);
}

TEST(IgesReader, LongImportStopsAtTheFullStore) {
  std::string dir, par;
  // Each point gets directory sequence 2i + 1 and parameter sequence i + 1, so 5100 entries exceed
  // the store.
  for (int i = 0; i < 5100; ++i) {
    dir += Dir(116, i + 1, 1, 1, 0, 3, 2 * i + 1);
    par += Param("116," + std::to_string(i % 300) + ".,1.,0.;", 2 * i + 1, i + 1);
  }
  DrawingBench b;
  ReadText(b, dir + par);
  EXPECT_EQ(b.Live().size(), 4999u);
  EXPECT_TRUE(b.store.storeFull());
  EXPECT_EQ(b.ui.command(), "Maximum number of elements");
}

TEST(IgesColours, NumbersBothWays) {
  EXPECT_EQ(IgesColourNumber(kPalette[14]), 8);
  EXPECT_EQ(IgesColourNumber(kPalette[6]), 6);
  EXPECT_EQ(IgesColourNumber(kPalette[2]), 2);
  EXPECT_EQ(IgesColourNumber(kPalette[5]), 7);
  EXPECT_EQ(IgesColourNumber(kPalette[1]), 3);
  EXPECT_EQ(IgesColourNumber(kPalette[8]), 4);
  EXPECT_EQ(IgesColourNumber(kPalette[3]), 5);
  EXPECT_EQ(IgesColourNumber(kPalette[0]), 0);
  // A colour outside the palette, MakeRgb(1,2,3), gives number 3 here.
  EXPECT_EQ(IgesColourNumber(MakeRgb(1, 2, 3)), 3);
  // The colours that come back as themselves.
  for (int index : {0, 4, 9, 10, 11, 12, 13, 15})
    EXPECT_EQ(IgesColour(IgesColourNumber(kPalette[static_cast<size_t>(index)]), kPaleGreenBackground, 0),
              kPalette[static_cast<size_t>(index)])
        << index;
}

}  // namespace
}  // namespace varnek
