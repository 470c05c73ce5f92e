/*
 * Tests the DXF reader and writer. Small DXF texts are built in memory from group code and value
 * lines with Dxf, Entities and Vertex, read through ReadText into a DrawingBench, and checked
 * through the live elements and the view table. Writer tests compare DxfText with an exact
 * expected text, or round trip through a file in a TestFolder. Colour conversion is tested on its
 * own. Other cases pin down what the reader skips or refuses: unknown group codes, LWPOLYLINE,
 * blocks, tables, binary files and input past the store's capacity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../files/test_folder.h"
#include "cadfiles/dxf_file.h"
#include "cadfiles/file_colours.h"
#include "drawing_test_support.h"

namespace varnek {
namespace {

using testing_drawings::DrawingBench;
using testing_files::TestFolder;

// DXF text from group code / value pairs written one per line.
std::string Dxf(std::initializer_list<const char*> lines) {
  std::string out;
  for (const char* l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

// An ENTITIES section around the given entity lines (each entity starts with "0" and its name).
std::string Entities(const std::string& body) {
  return Dxf({"0", "SECTION", "2", "ENTITIES"}) + body + Dxf({"0", "ENDSEC", "0", "EOF"});
}

void ReadText(DrawingBench& b, const std::string& text, bool merge = false) {
  TextLineSource lines(text);
  DrawingReadOptions options;
  options.merge = merge;
  ReadDxf(b.io, lines, options);
}

// Seventeen significant digits let a double survive the text round trip exactly, which the bulge
// tan(pi/8) relies on.
std::string Exact(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// A VERTEX on layer 1 at (x, y). The 42 bulge group is written only for a non-zero bulge, so a
// straight segment has none.
std::string Vertex(double x, double y, double bulge = 0) {
  std::string v = Dxf({"0", "VERTEX", "8", "1"}) + "10\r\n" + Exact(x) + "\r\n20\r\n" + Exact(y) + "\r\n";
  if (bulge != 0) v += "42\r\n" + Exact(bulge) + "\r\n";
  return v;
}

TEST(DxfWriter, FileAsWritten) {
  DrawingBench b;
  b.MakeLine(0, 0, 3, 4.5, 2, kPalette[12]);
  b.MakeArc(1, 2, .5, 0, 90, 1, MakeRgb(0, 0, 0));
  b.MakeArc(1, 2, 5, 0, 360, 3, MakeRgb(1, 2, 3));
  b.MakePoint(1, 2, 3);
  const std::string text = DxfText(b.store);
  // A TABLES section with layers 0 and 1, each with colour 7 and linetype CONTINUOUS. The group
  // codes here are padded to differing widths, while the entity body writes them unpadded.
  const std::string head =
      "  0\r\nSECTION\r\n  2\r\nTABLES\r\n  0\r\nTABLE\r\n  2\r\nLAYER\r\n70\r\n  2\r\n 0\r\nLAYER\r\n "
      "2\r\n0\r\n"
      " 70\r\n  0\r\n62\r\n  7\r\n 6\r\nCONTINUOUS\r\n 0\r\nLAYER\r\n 2\r\n1\r\n 70\r\n  0\r\n62\r\n  7\r\n "
      "6\r\n"
      "CONTINUOUS\r\n 0\r\nENDTAB\r\n 0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\n";
  // Each entity ends with a 62 colour number: palette 12 is 1, black is 0, and MakeRgb(1,2,3) and
  // the default colour are 3. The full arc is written as a CIRCLE without angles.
  const std::string body =
      "LINE\r\n8\r\n2\r\n10\r\n.0\r\n20\r\n.0\r\n30\r\n.0\r\n11\r\n3.0\r\n21\r\n4.5\r\n31\r\n."
      "0\r\n62\r\n1\r\n0\r\n"
      "ARC\r\n8\r\n1\r\n10\r\n1.0\r\n20\r\n2.0\r\n30\r\n.0\r\n40\r\n.5\r\n50\r\n.0\r\n51\r\n90."
      "0\r\n62\r\n0\r\n0\r\n"
      "CIRCLE\r\n8\r\n3\r\n10\r\n1.0\r\n20\r\n2.0\r\n30\r\n.0\r\n40\r\n5.0\r\n62\r\n3\r\n0\r\n"
      "POINT\r\n8\r\n1\r\n10\r\n1.0\r\n20\r\n2.0\r\n30\r\n3.0\r\n62\r\n3\r\n0\r\n"
      "ENDSEC\r\n0\r\nEOF\r\n";
  EXPECT_EQ(text, head + body);
}

TEST(DxfFile, RoundTripOfLineArcCircleAndPoint) {
  TestFolder folder;
  DrawingBench a;
  a.MakeLine(1.5, -2, 3, 4, 7, kPalette[12]);
  a.MakeArc(1, 2, .5, 30, 120, 2, kPalette[9]);
  a.MakeArc(-1, -2, 5, 0, 360, 3, kPalette[13]);
  a.MakePoint(1, 2, 3, 4, kPalette[4]);
  const std::string path = folder / "round.dxf";
  ASSERT_TRUE(WriteDxfFile(a.io, path));
  EXPECT_EQ(a.state.cadFile, path);
  DrawingBench b;
  ASSERT_TRUE(ReadDxfFile(b.io, path, {}));
  const auto before = a.Live(), after = b.Live();
  ASSERT_EQ(after.size(), before.size());
  // Layer and colour must come back exactly, so each palette colour used here must map to a DXF
  // number and back.
  for (size_t i = 0; i < before.size(); ++i) testing_drawings::ExpectSameElement(before[i], after[i], 1e-4);
}

TEST(DxfColours, EveryPaletteColourSurvivesAWriteAndRead) {
  // Each palette colour must map to a DXF number and back to itself on the pale green background.
  // The checks below it cover the fallbacks: 0 on a black background, 16, and numbers outside the
  // table (256, -3).
  for (Rgb c : kPalette) {
    EXPECT_EQ(DxfColour(DxfColourNumber(c), kPaleGreenBackground), c) << c;
  }
  EXPECT_EQ(DxfColour(0, kPalette[0]), kPalette[14]);  // black on black is drawn silver
  EXPECT_EQ(DxfColour(16, 0), kPalette[15]);
  EXPECT_EQ(DxfColour(256, 0), kPalette[10]);
  EXPECT_EQ(DxfColour(-3, 0), kPalette[10]);
  EXPECT_EQ(DxfColourNumber(MakeRgb(1, 2, 3)), 3);
}

TEST(DxfReader, LayerNames) {
  struct Case {
    const char* name;
    int layer;
  };
  // A numeric name is the layer number. Layer 0 and a non-numeric name both give layer 1, and 300
  // gives 252.
  for (const Case& c : {Case{"WALLS", 1}, Case{"7", 7}, Case{"0", 1}, Case{"300", 252}}) {
    DrawingBench b;
    ReadText(b, Entities(Dxf({"0", "POINT", "8", c.name, "10", "1", "20", "2", "30", "0"})));
    ASSERT_EQ(b.Live().size(), 1u) << c.name;
    EXPECT_EQ(b.Live()[0].layer, c.layer) << c.name;
  }
}

TEST(DxfReader, LineTypeAndColourOfAnEntity) {
  DrawingBench b;
  // The first LINE has linetype DASHED and colour 5, but keeps pen 1 and gets palette 9. The
  // second has no 8 or 62 group, so it takes layer 1 and palette 10, and its linetype 3 becomes
  // pen 3.
  ReadText(b, Entities(Dxf({"0",  "LINE", "8",  "2", "6",  "DASHED", "62", "5",    "10", "1",
                            "20", "2",    "11", "3", "21", "4",      "0",  "LINE", "6",  "3",
                            "10", "0",    "20", "0", "11", "1",      "21", "1"})));
  const auto live = b.Live();
  ASSERT_EQ(live.size(), 2u);
  EXPECT_EQ(live[0].style, 1);
  EXPECT_EQ(live[0].colour, kPalette[9]);
  EXPECT_EQ(live[0].view, 1);
  EXPECT_EQ(live[1].style, 3);
  EXPECT_EQ(live[1].colour, kPalette[10]);
  EXPECT_EQ(live[1].layer, 1);
}

TEST(DxfReader, UnknownAndHugeGroupCodesAreSkipped) {
  DrawingBench b;
  // Code 1e300, code 999 and the non-numeric x are each skipped together with their value line, so
  // the 10 and 20 that follow still set the point.
  ReadText(b, Entities(Dxf({"0", "POINT", "1e300", "5", "999", "comment", "x", "y", "10", "4", "20", "5"})));
  const auto live = b.Live();
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(live[0].p[0], 4);
  EXPECT_EQ(live[0].p[1], 5);
}

TEST(DxfReader, ClosedSquarePolylineGivesFourLines) {
  DrawingBench b;
  // Flag 70 = 1 closes the polyline, so four vertices give four lines, the last from the fourth
  // vertex back to the first. The POLYLINE's own 10/20 is not a vertex.
  ReadText(b, Entities(Dxf({"0", "POLYLINE", "8", "1", "66", "1", "70", "1", "10", "0", "20", "0"}) +
                       Vertex(0, 0) + Vertex(10, 0) + Vertex(10, 10) + Vertex(0, 10) + Dxf({"0", "SEQEND"})));
  const auto live = b.Live();
  ASSERT_EQ(live.size(), 4u);
  const double ends[4][4] = {{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(live[i].type, ElementType::Line);
    EXPECT_DOUBLE_EQ(live[i].p[0], ends[i][0]);
    EXPECT_DOUBLE_EQ(live[i].p[1], ends[i][1]);
    EXPECT_DOUBLE_EQ(live[i].p[3], ends[i][2]);
    EXPECT_DOUBLE_EQ(live[i].p[4], ends[i][3]);
  }
}

TEST(DxfReader, OpenPolylineWithBulges) {
  struct Case {
    double bulge;
    double cx, cy, r, start, end;
  };
  // From (0,0) to (10,0): bulge 1 is the half circle below the chord (counter-clockwise from the
  // start), -1 the half above; bulge tan(22.5) is a quarter circle.
  const Case cases[] = {
      {1, 5, 0, 5, 180, 0},
      {-1, 5, 0, 5, 0, 180},
      {std::tan(M_PI / 8), 5, 5, std::sqrt(50.0), 225, 315},
      {-std::tan(M_PI / 8), 5, -5, std::sqrt(50.0), 45, 135},
      {3, 0, 0, 0, 0, 0},  // more than a half circle: only the ends and the sweep are checked
  };
  // The bulge sits on the first vertex and shapes its segment to the second. The end angles are
  // rebuilt from the element's own centre, so the check also holds for the bulge-3 case, whose
  // centre is not given.
  for (const Case& c : cases) {
    DrawingBench b;
    ReadText(b, Entities(Dxf({"0", "POLYLINE", "8", "1", "66", "1"}) + Vertex(0, 0, c.bulge) + Vertex(10, 0) +
                         Dxf({"0", "SEQEND"})));
    const auto live = b.Live();
    ASSERT_EQ(live.size(), 1u) << c.bulge;
    const CadElement& e = live[0];
    EXPECT_EQ(e.type, ElementType::Arc);
    // Both vertices lie on the arc, at its two ends in the bulge's direction.
    const double a1 = std::atan2(0 - e.p[1], 0 - e.p[0]) * 180 / M_PI;
    const double a2 = std::atan2(0 - e.p[1], 10 - e.p[0]) * 180 / M_PI;
    // Folds angles into [0, 360) so that -90 and 270 compare equal. Adding 720 keeps fmod's
    // argument positive for angles down to -720.
    auto norm = [](double a) { return std::fmod(a + 720.0, 360.0); };
    EXPECT_NEAR(std::hypot(e.p[0], e.p[1]), e.p[3], 1e-9) << c.bulge;
    EXPECT_NEAR(norm(c.bulge > 0 ? a1 : a2), norm(e.p[4]), 1e-6) << c.bulge;
    EXPECT_NEAR(norm(c.bulge > 0 ? a2 : a1), norm(e.p[5]), 1e-6) << c.bulge;
    // The sweep is the included angle 4 atan|bulge|.
    const double sweep = norm(e.p[5] - e.p[4]);
    // For bulge 1, 4 atan 1 is 180 degrees: a half circle of radius 5 on the chord of length 10.
    // For tan 22.5 it is 90 degrees.
    EXPECT_NEAR(sweep, 4 * std::atan(std::fabs(c.bulge)) * 180 / M_PI, 1e-6) << c.bulge;
    if (c.r > 0) {
      EXPECT_NEAR(e.p[0], c.cx, 1e-9) << c.bulge;
      EXPECT_NEAR(e.p[1], c.cy, 1e-9) << c.bulge;
      EXPECT_NEAR(e.p[3], c.r, 1e-9) << c.bulge;
    }
  }
}

TEST(DxfReader, LwPolylineIsNotRead) {
  DrawingBench b;
  // An LWPOLYLINE with two vertices and the closed flag still makes nothing.
  ReadText(b, Entities(Dxf({"0", "LWPOLYLINE", "8", "1", "90", "2", "70", "1", "10", "0", "20", "0", "10",
                            "5", "20", "5"})));
  EXPECT_TRUE(b.Live().empty());
}

TEST(DxfReader, BlockDefinitionsAndNamesInTablesAreNotTheDrawing) {
  DrawingBench b;
  // The LINE inside the BLOCKS section and the LTYPE entry named LINE are both ignored. Only the
  // CIRCLE in ENTITIES is read, as an arc ending at 360.
  ReadText(b, Dxf({"0",  "SECTION", "2",  "TABLES", "0",  "TABLE",  "2", "LTYPE",  "0",  "LTYPE",
                   "2",  "LINE",    "70", "0",      "0",  "ENDTAB", "0", "ENDSEC", "0",  "SECTION",
                   "2",  "BLOCKS",  "0",  "BLOCK",  "2",  "B",      "0", "LINE",   "10", "0",
                   "20", "0",       "11", "1",      "21", "1",      "0", "ENDBLK", "0",  "ENDSEC"}) +
                  Entities(Dxf({"0", "CIRCLE", "10", "1", "20", "2", "40", "3"})));
  const auto live = b.Live();
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(live[0].type, ElementType::Arc);
  EXPECT_EQ(live[0].p[5], 360);
}

TEST(DxfReader, ExtrusionDirectionsPutArcsInViews) {
  struct Case {
    const char* x;
    const char* y;
    const char* z;
    int view;
    std::array<double, 6> p;
  };
  // The extrusion direction chooses the view: (0,-1,0) is view 2 and (0,1,0) is view 3. (0,0,-1)
  // is view 4, turned over into view 1 with X and Z negated and 10..80 becoming 100..170. An X
  // component of 0.9999 still gives view 5, and (-1,0,0) gives view 6. A tilted direction falls
  // back to view 1 with nothing changed.
  const Case cases[] = {
      {"0", "-1", "0", 2, {1, 2, 3, 4, 10, 80}},      {"0", "1.0", "0", 3, {1, 2, 3, 4, 10, 80}},
      {"0", "0", "-1", 1, {-1, 2, -3, 4, 100, 170}},  // view 4 is turned over into view 1
      {"0.9999", "0", "0", 5, {1, 2, 3, 4, 10, 80}},  {"-1", "0", "0", 6, {1, 2, 3, 4, 10, 80}},
      {"0.3", "0.3", "0.9", 1, {1, 2, 3, 4, 10, 80}},
  };
  for (const Case& c : cases) {
    DrawingBench b;
    ReadText(b, Entities(Dxf({"0",  "ARC", "10", "1",  "20",  "2", "30",  "3", "40",  "4",
                              "50", "10",  "51", "80", "210", c.x, "220", c.y, "230", c.z})));
    const auto live = b.Live();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0].view, c.view) << c.x << c.y << c.z;
    for (size_t i = 0; i < 6; ++i)
      EXPECT_NEAR(live[0].p[i], c.p[i], 1e-9) << c.x << c.y << c.z << " P" << i + 1;
  }
  // A circle on (-1,0,0) also defines view 6 in the table, with the matrix checked below.
  DrawingBench b;
  ReadText(
      b,
      Entities(Dxf({"0", "CIRCLE", "10", "1", "20", "2", "40", "4", "210", "-1", "220", "0", "230", "0"})));
  EXPECT_TRUE(b.state.views.defined(6));
  EXPECT_EQ(b.state.views.matrix(6), (ViewMatrix{0, -1, 0, 0, 0, 1, -1, 0, 0}));
}

TEST(DxfFile, BinaryAndMissingFiles) {
  TestFolder folder;
  DrawingBench b;
  b.MakeLine(0, 0, 1, 1);
  const std::string binary = folder / "binary.dxf";
  // A file starting with the binary DXF header is refused with its own message. Both failures
  // leave the existing line in place.
  TestFolder::Write(binary, std::string("AutoCAD Binary DXF\r\n\x1a\0\0\x02\x07", 26));
  EXPECT_FALSE(ReadDxfFile(b.io, binary, {}));
  EXPECT_EQ(b.ui.prompt(), "Binary DXF files cannot be read: " + binary);
  EXPECT_FALSE(ReadDxfFile(b.io, folder / "none.dxf", {}));
  EXPECT_EQ(b.ui.prompt(), "Error; cannot open file " + (folder / "none.dxf"));
  EXPECT_EQ(b.Live().size(), 1u);
}

TEST(DxfReader, LongImportStopsAtTheFullStore) {
  std::string body;
  // Each point is written with bare LF line endings. 5200 points overrun the store as in the CDL
  // test, and 4999 are kept.
  for (int i = 0; i < 5200; ++i) body += "0\nPOINT\n10\n" + std::to_string(i) + "\n20\n1\n";
  DrawingBench b;
  ReadText(b, Entities(body));
  EXPECT_EQ(b.Live().size(), 4999u);
  EXPECT_TRUE(b.store.storeFull());
  EXPECT_EQ(b.ui.command(), "Maximum number of elements");
}

TEST(DxfReader, NearlyStraightBulgeIsALine) {
  // The arc of this bulge would have a radius beyond the drawing's range.
  DrawingBench b;
  ReadText(b, Entities(Dxf({"0", "POLYLINE", "66", "1"}) + Vertex(0, 0, 1e-7) + Vertex(10, 0) +
                       Dxf({"0", "SEQEND"})));
  const auto live = b.Live();
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(live[0].type, ElementType::Line);
  // The line runs from the first vertex to the second, ending at X = 10.
  EXPECT_DOUBLE_EQ(live[0].p[3], 10);
}

}  // namespace
}  // namespace varnek
