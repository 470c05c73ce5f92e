/*
 * Tests the CDL reader and writer through a DrawingBench. Reads wrap text in a TextLineSource and
 * pass it to ReadCdl, then check the live elements, the view table or the tool nose state. Writes
 * take a bench's store through CdlText or WriteCdlFile and compare the exact text. File tests use
 * a TestFolder for real paths and check the status lines on the headless UI. Several cases pin
 * down quirks as the reader handles them, such as fields shifted by a comma inside a text.
 */
#include <gtest/gtest.h>

#include <string>

#include "../files/test_folder.h"
#include "cadfiles/cdl_file.h"
#include "drawing_test_support.h"

namespace varnek {
namespace {

using testing_drawings::DrawingBench;
using testing_files::TestFolder;

// Records a failure unless exactly one live element exists, then returns it. On an empty store it
// returns a default CadElement, so later checks fail on its values instead of calling front() on
// an empty vector.
CadElement Only(const DrawingBench& b) {
  const auto live = b.Live();
  EXPECT_EQ(live.size(), 1u);
  return live.empty() ? CadElement{} : live.front();
}

// Merge keeps the elements already in the store. Tool lets the reader take the tool nose header
// lines (see ToolHeaderOnlyWithTheToolFlag).
void ReadText(DrawingBench& b, const std::string& text, bool merge = false, bool tool = false) {
  TextLineSource lines(text);
  DrawingReadOptions options;
  options.merge = merge;
  options.tool = tool;
  ReadCdl(b.io, lines, options);
}

// One record and the element it makes.
struct RecordCase {
  // One CDL line without a line ending; MakesTheElement appends CR LF before reading it.
  const char* record;
  ElementType type;
  // Expected P1 to P6, each compared to within 1e-9.
  std::array<double, 6> p;
  Rgb colour;
  int layer;
  int style;
  int view;
};

class CdlRecordTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(CdlRecordTest, MakesTheElement) {
  const RecordCase& c = GetParam();
  DrawingBench b;
  // Each case is a whole file of one record, read into its own fresh bench.
  ReadText(b, std::string(c.record) + "\r\n");
  const CadElement e = Only(b);
  EXPECT_EQ(e.type, c.type);
  for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(e.p[i], c.p[i], 1e-9) << "P" << i + 1;
  EXPECT_EQ(e.colour, c.colour);
  EXPECT_EQ(e.layer, c.layer);
  EXPECT_EQ(e.style, c.style);
  EXPECT_EQ(e.view, c.view);
}

// Palette entries named for the colours the records give as colour numbers 10 and 12.
const Rgb kGreen = kPalette[10];
const Rgb kRed = kPalette[12];

// A mantissa with a D exponent is read like E, so 1.5D1 gives 15. The two VLINE records differ
// only in the view field: 9 comes out as view 1, while 5 stays 5. The LEADER element keeps the
// second point (3,4) and the angle back to the first: atan2(4,3) is 53.13 degrees, plus 180. For
// circles, view 3 is stored as view 2, view 6 as view 3, 44 as view 1 with X negated, and 17 is
// kept unchanged.
INSTANTIATE_TEST_SUITE_P(
    Records, CdlRecordTest,
    ::testing::Values(
        RecordCase{"LINE 1,2,0,3,4,0,10,1,1,1", ElementType::Line, {1, 2, 0, 3, 4, 0}, kGreen, 1, 1, 0},
        RecordCase{"CIRCLE 0,0,0,5,1,12,2,1,,1", ElementType::Arc, {0, 0, 0, 5, 0, 360}, kRed, 2, 1, 1},
        RecordCase{
            "ARC    1.5D1,2,3,4,10,350,1,12,7,2,1", ElementType::Arc, {15, 2, 3, 4, 10, 350}, kRed, 7, 2, 1},
        // an end within 1e-4 of 0 is 0
        RecordCase{"ARC 0,0,0,2,90,.00005,3,10,1,1", ElementType::Arc, {0, 0, 0, 2, 90, 0}, kGreen, 1, 1, 3},
        RecordCase{"VLINE 1,1,0,2,2,0,9,4,3,1", ElementType::Line, {1, 1, 0, 2, 2, 0}, kPalette[4], 3, 1, 1},
        RecordCase{"VLINE 1,1,0,2,2,0,5,4,3,1", ElementType::Line, {1, 1, 0, 2, 2, 0}, kPalette[4], 3, 1, 5},
        RecordCase{"POINT  1,2,3,9,4", ElementType::Point, {1, 2, 3, 0, 0, 0}, kPalette[9], 4, 0, 0},
        RecordCase{"VPOINT 1,2,3,2,9,4", ElementType::Point, {1, 2, 3, 0, 0, 0}, kPalette[9], 4, 0, 2},
        // circles by view: 2 (Y,Z) := (-Z,Y); 3 X := -X, (Y,Z) := (Z,Y); 4 X, Z negated; 6 (-Z,-X,Y)
        RecordCase{"CIRCLE 1,2,3,5,2,10,1,1", ElementType::Arc, {1, -3, 2, 5, 0, 360}, kGreen, 1, 1, 2},
        RecordCase{"CIRCLE 1,2,3,5,3,10,1,1", ElementType::Arc, {-1, 3, 2, 5, 0, 360}, kGreen, 1, 1, 2},
        RecordCase{"CIRCLE 1,2,3,5,4,10,1,1", ElementType::Arc, {-1, 2, -3, 5, 0, 360}, kGreen, 1, 1, 1},
        RecordCase{"CIRCLE 1,2,3,5,6,10,1,1", ElementType::Arc, {-3, -1, 2, 5, 0, 360}, kGreen, 1, 1, 3},
        RecordCase{"CIRCLE 1,2,3,5,44,10,1,1", ElementType::Arc, {-1, 2, 3, 5, 0, 360}, kGreen, 1, 1, 1},
        RecordCase{"CIRCLE 1,2,3,5,17,10,1,1", ElementType::Arc, {1, 2, 3, 5, 0, 360}, kGreen, 1, 1, 17},
        // colour as an RGB value; layer 0 goes to 252
        RecordCase{"LINE 0,0,0,1,1,0,65793,0,1", ElementType::Line, {0, 0, 0, 1, 1, 0}, 65793, 252, 1, 0},
        RecordCase{"WITNESS  1,2,3,4,2,12,5", ElementType::Witness, {1, 2, 0, 3, 4, 0}, kRed, 5, 0, 2},
        RecordCase{"WITNESS  1,2,3,4,9", ElementType::Witness, {1, 2, 0, 3, 4, 0}, kGreen, 252, 0, 1},
        RecordCase{"LEADER  0,0,3,4,0.1,0,2,12,3",
                   ElementType::Leader,
                   {3, 4, 0, 0, 180 + 53.13010235415598, 0},
                   kRed,
                   3,
                   0,
                   2},
        // an arrow takes the current view, not the file's
        RecordCase{"ARROW  1,2,0,45,3,12,2", ElementType::Arrow, {1, 2, 0, 45, 0, 0}, kRed, 2, 0, 1}));

// Each record alone must leave the store empty: an arc of radius 0 or -1, an arc on view 91, a
// circle of radius 0 or on view 0, a witness whose two points coincide, an unknown keyword, an X
// of 60000, a blank line, a line without fields, and a VIEW record.
TEST(CdlReader, RecordsThatMakeNothing) {
  for (const char* record :
       {"ARC 0,0,0,0,0,90,1,10,1,1,1", "ARC 0,0,0,-1,0,90,1,10,1,1,1", "ARC 0,0,0,1,0,90,91,10,1,1,1",
        "CIRCLE 0,0,0,0,1,10,1,1", "CIRCLE 0,0,0,3,0,10,1,1", "WITNESS  1,2,1,2,1,10,1", "SPLINE 1,2,3,4,5,6",
        "LINE 60000,0,0,1,1,0,10,1,1", "", "garbage without fields", "VIEW 0,1,0,0,0,1,0,0,0,1"}) {
    DrawingBench b;
    ReadText(b, record);
    EXPECT_TRUE(b.Live().empty()) << record;
  }
}

// Without the blank after the keyword the record still makes a LINE, but all six coordinates read
// as zero.
TEST(CdlReader, RecordWithoutBlankHasNoFields) {
  DrawingBench b;
  ReadText(b, "LINE1,2,3,4,5,6,12,2,1");
  EXPECT_EQ(Only(b).p, (std::array<double, 6>{}));
}

// Unlike an X of 60000, which drops the whole line, a Z of 60000 keeps the line with Z set to 0.
TEST(CdlReader, OutOfRangeZIsSetToZero) {
  DrawingBench b;
  ReadText(b, "LINE 1,2,60000,3,4,0,10,1,1");
  EXPECT_EQ(Only(b).p[2], 0.0);
}

TEST(CdlReader, TextRecords) {
  struct Case {
    const char* record;
    const char* text;
    int height;
    int view;
    Rgb colour;
  };
  // A text starts after a backquote or apostrophe and ends at the next one, so 'it''s gives it. A
  // text is cut to 22 characters. A height is stored in hundredths, rounded: 1.256 becomes 126 and
  // 1 becomes 100. NNOTE gives a text with height 0, view 1 and palette colour 15.
  const Case cases[] = {
      {"TEXT  1.0,2.0,`Hello`,.25,1,1,2,12,3,0,0,0,0", "Hello", 25, 2, kRed},
      // heights whose hundredths are also flashing path styles
      {"TEXT  1.0,2.0,`Ten`,.10,1,1,1,12,3,0,0,0,0", "Ten", 10, 1, kRed},
      {"TEXT  1.0,2.0,`Twenty`,.2,1,1,1,12,3,0,0,0,0", "Twenty", 20, 1, kRed},
      {"TEXT  1.0,2.0,'it''s`x,1.256,1,1,9,12,3,0,0,0,0", "it", 126, 1, kRed},
      {"TEXT  0,0,`abcdefghijklmnopqrstuvwxyz`,1,1,1,1,12,3", "abcdefghijklmnopqrstuv", 100, 1, kRed},
      // a comma in the text shifts the fields after it: height, view and colour come out wrong
      {"TEXT  0,0,`a,b`,.5,1,1,2,12,3", "a,b", 0, 1, kPalette[2]},
      {"NNOTE 4,5,`note`", "note", 0, 1, kPalette[15]},
  };
  // Each record goes into a fresh bench, so only its own element is counted.
  for (const Case& c : cases) {
    DrawingBench b;
    ReadText(b, c.record);
    const CadElement e = Only(b);
    EXPECT_EQ(e.type, ElementType::Text) << c.record;
    EXPECT_EQ(e.text(), c.text) << c.record;
    EXPECT_EQ(e.style, c.height) << c.record;
    EXPECT_EQ(e.view, c.view) << c.record;
    EXPECT_EQ(e.colour, c.colour) << c.record;
  }
}

// The keyword search must not match inside the quoted text, or the words LINE, ARC and POINT would
// add elements.
TEST(CdlReader, KeywordInsideATextMakesNoOtherElement) {
  DrawingBench b;
  ReadText(b, "TEXT  1,2,`LINE ARC POINT`,.25,1,1,1,12,3,0,0,0,0");
  EXPECT_EQ(Only(b).type, ElementType::Text);
}

TEST(CdlReader, ViewRecordsDefineAndClassifyViews) {
  DrawingBench b;
  ReadText(b,
           "VIEW   7,1,0,0,0,0,-1,0,1,0\r\n"   // front (m0 = 1, m5 = 1, m7 = -1)
           "VIEW   8,0,0,1,1,0,0,0,1,0\r\n"    // side (m1 = 1, m5 = 1, m6 = 1)
           "VIEW   9,-1,0,0,0,1,0,0,0,-1\r\n"  // mirror: not defined, its arcs converted
           "VIEW   5,0,0,0,0,0,0,0,0,0\r\n"    // nine zeros clear view 5
           "ARC    1,2,3,4,10,80,9,10,1,1,1\r\n");
  // View 9's matrix negates X and Z, so it is not stored. The arc on it is still read.
  const ViewTable& v = b.state.views;
  EXPECT_TRUE(v.defined(7));
  EXPECT_EQ(v.matrix(7), kFrontMatrix);
  EXPECT_TRUE(v.defined(8));
  EXPECT_FALSE(v.defined(9));
  EXPECT_FALSE(v.defined(5));
  // Front and side were found, so no view is added: view 3 stays free.
  EXPECT_FALSE(v.defined(3));
  // The mirror-view arc (view 9 is neither 2, 3, 4, 6 nor 44): the end comes after the start.
  const CadElement e = Only(b);
  // View 9 comes out as view 1, as the VLINE on view 9 did in the record cases.
  EXPECT_EQ(e.view, 1);
  EXPECT_DOUBLE_EQ(e.p[4], 10);
  EXPECT_DOUBLE_EQ(e.p[5], 80);
}

TEST(CdlReader, MirrorViewFourArcIsTurnedOver) {
  DrawingBench b;
  ReadText(b,
           "VIEW   4,-1,0,0,0,1,0,0,0,-1\r\n"
           "VIEW   95,1,0,0,0,1,0,0,0,1\r\n"  // a top view number of 91 or more
           "ARC    1,2,3,4,10,80,4,10,1,1,1\r\n");
  // View 4 has the same mirror matrix as view 9 in the test above. Because its number is 4, the
  // arc is turned over: X and Z are negated, the start and end swap, and each becomes 180 minus
  // the other. The arc then takes view 95, the identity view defined in the file.
  const CadElement e = Only(b);
  EXPECT_EQ(e.view, 95);
  EXPECT_DOUBLE_EQ(e.p[0], -1);
  EXPECT_DOUBLE_EQ(e.p[2], -3);
  EXPECT_DOUBLE_EQ(e.p[4], 100);  // 180 - 80
  EXPECT_DOUBLE_EQ(e.p[5], 170);  // 180 - 10
}

TEST(CdlReader, MissingFrontAndSideViewsAreAdded) {
  DrawingBench b;
  ReadText(b, "POINT 1,1,0,10,1");
  const ViewTable& v = b.state.views;
  // Views 2 and 5 are taken by the reset table, so the first free views get them.
  EXPECT_EQ(v.matrix(3), kFrontMatrix);
  // The side view the reader adds equals kSideMatrix except at element 7, which is -1.
  ViewMatrix side = kSideMatrix;
  side[7] = -1;
  EXPECT_EQ(v.matrix(4), side);
}

TEST(CdlReader, ToolHeaderOnlyWithTheToolFlag) {
  const std::string text =
      "CENTER_X=1.5\r\nCENTER_Z=-2.0\r\nTOOLNOSE_RADIUS=.0312\r\n$TOOL=\"Turning tool 35 deg\"\r\n"
      "ORIENTATION=3.0\r\nTOOLNOSE_WIDTH=.25\r\nTOOLNOSE_ANGLE=35.0\r\nSYSTEM_TYPE=0\r\nLINE "
      "0,0,0,1,0,0,10,1,1,1\r\n";
  // Without the tool option the header lines are skipped: the radius stays 0 and only the LINE is
  // made.
  DrawingBench plain;
  ReadText(plain, text);
  EXPECT_EQ(plain.state.tools.Current().radius, 0.0);
  EXPECT_EQ(plain.Live().size(), 1u);

  // With the option, each NAME=value line sets one tool nose field. ORIENTATION's 3.0 becomes the
  // integer 3, and $TOOL loses its double quotes. The LINE after the header is still read.
  DrawingBench tool;
  ReadText(tool, text, false, true);
  const ToolNose& t = tool.state.tools.Current();
  EXPECT_DOUBLE_EQ(t.centreX, 1.5);
  EXPECT_DOUBLE_EQ(t.centreZ, -2.0);
  EXPECT_DOUBLE_EQ(t.radius, .0312);
  EXPECT_DOUBLE_EQ(t.width, .25);
  EXPECT_DOUBLE_EQ(t.angle, 35);
  EXPECT_EQ(t.orientation, 3);
  EXPECT_EQ(t.name, "Turning tool 35 deg");
  EXPECT_EQ(tool.Live().size(), 1u);
}

TEST(CdlWriter, RecordsAsWritten) {
  DrawingBench b;
  b.MakeLine(0, 0, 3, 4.5);
  b.MakeArc(1, 2, .5, 0, 90, 2, kRed);
  b.MakePoint(-.5, 1.23456, 0, 3, MakeRgb(1, 2, 3));
  NewElement t;
  t.type = ElementType::Text;
  t.text = "Bracket 7";
  t.p = {1, 2, 0, 0, 0, 0};
  t.style = 5;
  t.colour = kPalette[15];
  b.store.Make(t);
  NewElement leader;
  leader.type = ElementType::Leader;
  leader.p = {3, 4, 0, 0, 233.1301, 0};
  leader.view = 2;
  leader.colour = kRed;
  b.store.Make(leader);
  NewElement circle;
  circle.type = ElementType::Circle;
  circle.p = {0, 0, 0, 5, 0, 0};
  circle.colour = kRed;
  circle.layer = 2;
  circle.style = 1;
  b.store.Make(circle);
  // Resetting the views makes CdlText start with the three VIEW records 1, 2 and 5.
  b.state.views.Reset();
  // Coordinates lose the leading zero (.0, .5), and the point keeps four decimals (1.23456 becomes
  // 1.2346). The point's RGB colour is written as one integer. Text style 5 is written as the
  // height 0.05. The Circle element goes out as a CIRCLE record with the empty field that the
  // reader also accepts.
  const std::string text = CdlText(b.io, false);
  EXPECT_EQ(text,
            "VIEW   1,1,0,0,0,1,0,0,0,1\r\n"
            "VIEW   2,1,0,0,0,0,-1,0,1,0\r\n"
            "VIEW   5,0,0,1,1,0,0,0,1,0\r\n"
            "LINE   .0,.0,.0,3.0,4.5,.0,10,1,1,1\r\n"
            "ARC    1.0,2.0,.0,.5,.0,90.0,1,12,2,1,1\r\n"
            "POINT  -.5,1.2346,.0,197121,3\r\n"
            "TEXT  1.0,2.0,`Bracket 7`,0.05,1,1,1,15,1,0,0,0,0\r\n"
            "LEADER  .0,.0,3.0,4.0,0.1,0,2,12,1\r\n"
            "CIRCLE .0,.0,.0,5.0,1,12,2,1,,1\r\n");
}

// The argument is a height in hundredths, written with two decimals, a leading zero below 1, and
// its sign kept.
TEST(CdlWriter, TextHeights) {
  EXPECT_EQ(CdlTextHeight(125), "1.25");
  EXPECT_EQ(CdlTextHeight(25), "0.25");
  EXPECT_EQ(CdlTextHeight(5), "0.05");
  EXPECT_EQ(CdlTextHeight(0), "0.00");
  EXPECT_EQ(CdlTextHeight(-5), "-0.05");
}

// With millCad set and the header flag true, the tool nose lines come before the first VIEW
// record, and SYSTEM_TYPE is written as 1.
TEST(CdlWriter, ToolHeaderOnMillCad) {
  DrawingBench b;
  b.io.millCad = true;
  ToolNose& t = b.state.tools.Current();
  t.centreX = 1;
  t.centreZ = -2;
  t.radius = .5;
  t.width = .25;
  t.angle = 35;
  t.orientation = 3;
  t.name = "T35";
  const std::string text = CdlText(b.io, true);
  EXPECT_EQ(text.substr(0, text.find("VIEW")),
            "CENTER_X=1.0\r\nCENTER_Z=-2.0\r\nTOOLNOSE_RADIUS=.5\r\n$TOOL=\"T35\"\r\nORIENTATION=3.0\r\n"
            "TOOLNOSE_WIDTH=.25\r\nTOOLNOSE_ANGLE=35.0\r\nSYSTEM_TYPE=1\r\n");
}

TEST(CdlFile, RoundTripKeepsEveryKind) {
  TestFolder folder;
  DrawingBench a;
  a.MakeLine(1.25, -2.5, 30, 40, 4, kPalette[3]);
  a.MakeArc(5, 5, 2.5, 30, 300, 7, kPalette[8]);
  a.MakeArc(-5, 5, 1, 0, 360, 2, kRed);
  a.MakePoint(1, 2, 3, 9, MakeRgb(10, 20, 30));
  NewElement t;
  t.type = ElementType::Text;
  // Exactly 22 characters, the length limit seen in TextRecords, so the text comes back whole.
  t.text = "twenty-two characters!";
  t.p = {7, 8, 0, 0, 0, 0};
  // A text style is its height in hundredths: 137 is written as 1.37.
  t.style = 137;
  t.view = 3;
  t.colour = kPalette[13];
  t.layer = 6;
  a.store.Make(t);
  NewElement w;
  w.type = ElementType::Witness;
  w.p = {1, 1, 0, 4, 5, 0};
  w.view = 2;
  w.colour = kRed;
  w.layer = 3;
  a.store.Make(w);
  a.state.views.Reset();
  const std::string path = folder / "round.cdl";
  // A successful write records the path as the drawing's current CAD file.
  ASSERT_TRUE(WriteCdlFile(a.io, path, false));
  EXPECT_EQ(a.state.cadFile, path);

  DrawingBench b;
  ASSERT_TRUE(ReadCdlFile(b.io, path, {}));
  const auto before = a.Live();
  const auto after = b.Live();
  ASSERT_EQ(after.size(), before.size());
  // Positions are compared to 1e-4, matching the four decimals the writer keeps.
  for (size_t i = 0; i < before.size(); ++i) {
    testing_drawings::ExpectSameElement(before[i], after[i], 1e-4);
    // Lines and arcs keep their pen, a text its height; lines and points are written without a view.
    const ElementType type = before[i].type;
    if (type == ElementType::Line || type == ElementType::Arc || type == ElementType::Text) {
      EXPECT_EQ(before[i].style, after[i].style) << i;
    }
    if (type != ElementType::Line && type != ElementType::Point) {
      EXPECT_EQ(before[i].view, after[i].view) << i;
    }
  }
  EXPECT_FALSE(b.store.modified());
}

// A failed read reports on the command line and leaves the existing drawing unchanged. A failed
// write reports on the prompt line and leaves cadFile empty.
TEST(CdlFile, MissingAndUnreadableFiles) {
  TestFolder folder;
  DrawingBench b;
  b.MakeLine(0, 0, 1, 1);
  EXPECT_FALSE(ReadCdlFile(b.io, folder / "none.cdl", {}));
  EXPECT_EQ(b.ui.command(), "File Not Found");
  EXPECT_EQ(b.Live().size(), 1u);  // nothing changes

  DrawingBench w;
  w.MakeLine(0, 0, 1, 1);
  EXPECT_FALSE(WriteCdlFile(w.io, folder / "no/such/folder/x.cdl", false));
  EXPECT_EQ(w.ui.prompt(), "File Error; " + (folder / "no/such/folder/x.cdl"));
  EXPECT_TRUE(w.state.cadFile.empty());
}

// A merge read adds to the drawing and marks it modified. A plain read replaces the drawing and
// leaves it unmodified.
TEST(CdlFile, MergeKeepsTheDrawingAndMarksItModified) {
  DrawingBench b;
  b.MakeLine(0, 0, 1, 1);
  ReadText(b, "POINT 1,2,3,10,1", true);
  EXPECT_EQ(b.Live().size(), 2u);
  EXPECT_TRUE(b.store.modified());
  ReadText(b, "POINT 1,2,3,10,1", false);
  EXPECT_EQ(b.Live().size(), 1u);
  EXPECT_FALSE(b.store.modified());
}

// 6000 records overrun the store: 4999 lines are kept, and the full flag and message are set. The
// extents still cover the lines read, whose Y reaches 99 through i % 100.
TEST(CdlReader, LongImportStopsAtTheFullStore) {
  std::string text;
  for (int i = 0; i < 6000; ++i) text += "LINE 0," + std::to_string(i % 100) + ",0,1,1,0,10,1,1\r\n";
  DrawingBench b;
  ReadText(b, text);
  EXPECT_EQ(b.Live().size(), 4999u);
  EXPECT_TRUE(b.store.storeFull());
  EXPECT_EQ(b.ui.command(), "Maximum number of elements");
  EXPECT_EQ(b.store.extents().maxY, 99);
}

// With escape pressed, the read must set the abort flag and stop part way, after making some but
// not all of the 4000 points.
TEST(CdlReader, EscapeStopsALongRead) {
  std::string text;
  for (int i = 0; i < 4000; ++i) text += "POINT 1,1,0,10,1\r\n";
  DrawingBench b;
  b.ui.PressEscapeAfter(0);
  ReadText(b, text);
  EXPECT_TRUE(b.flags.abort);
  EXPECT_LT(b.Live().size(), 4000u);
  EXPECT_GT(b.Live().size(), 0u);
}

}  // namespace
}  // namespace varnek
