// NC output of tool paths: contours chained from the drawing, the Insert buttons, Auto Insert and
// Insert at Cursor, on an editor slot.
#include <gmock/gmock.h>

#include <array>
#include <cstdint>

#include "cad/palette.h"
#include "cam/nc_words.h"
#include "cam_test_support.h"

namespace varnek {
namespace {

using ::testing::ElementsAre;
using Blocks = std::vector<std::string>;

struct ContourSetup : CamSetup {
  ContourSetup() {
    LetterFormat& n = ctx.format.letters1['N' - 'A'];
    n.decimalPlaces = 0;
    n.decimalPoint = false;
  }
  // The square (0,0)-(2,0)-(2,2)-(0,2) drawn counter-clockwise, one line per side.
  void square() {
    line(0, 0, 2, 0);
    line(2, 0, 2, 2);
    line(2, 2, 0, 2);
    line(0, 2, 0, 0);
  }
  const ContourResult& contour(double x, double y, ContourSide side, int endSlot = 0) {
    cam.contourSettings().side = side;
    cam.contourSettings().endSlot = endSlot;
    cam.Start(CamCommand::Contour);
    EXPECT_TRUE(click(x, y));
    return cam.contourResult();
  }
};

TEST(Contour, ClosedSquareOnTheGeometryStopsAtTheFirstElement) {
  ContourSetup s;
  s.square();
  const ContourResult& r = s.contour(0.1, 0.02, ContourSide::On);
  EXPECT_THAT(r.blocks, ElementsAre("G00X0Y0", "G01X2.Y0", "G01X2.Y2.", "G01X0Y2.", "G01X0Y0"));
  EXPECT_TRUE(r.closed);
  EXPECT_THAT(r.traversed, ElementsAre(1, 2, 3, 4));
  // The contour's end is the last position, and inserts start a new line.
  EXPECT_TRUE(s.cam.lastMove().valid);
  EXPECT_EQ(s.cam.lastMove().text, "G01X0Y0");
  EXPECT_TRUE(s.cam.insertAsNewLine());
}

TEST(Contour, ClosedSquareLeftAndRightStartAndEndAtTheSameCorner) {
  ContourSetup s;
  s.square();
  // Picked near (2,0): the contour runs from (2,0) back along the bottom, clockwise.
  EXPECT_THAT(s.contour(1.9, 0.02, ContourSide::On).blocks,
              ElementsAre("G00X2.Y0", "G01X0Y0", "G01X0Y2.", "G01X2.Y2.", "G01X2.Y0"));
  // Counter-clockwise with the tool on the left: inside, D = 0.26 from every side.
  EXPECT_THAT(s.contour(0.1, 0.02, ContourSide::Left).blocks,
              ElementsAre("G00X.26Y.26", "G01X1.74Y.26", "G01X1.74Y1.74", "G01X.26Y1.74", "G01X.26Y.26"));
  EXPECT_THAT(
      s.contour(0.1, 0.02, ContourSide::Right).blocks,
      ElementsAre("G00X-.26Y-.26", "G01X2.26Y-.26", "G01X2.26Y2.26", "G01X-.26Y2.26", "G01X-.26Y-.26"));
}

// An open chain: a line, a half circle turning left, and a line drawn the other way round.
void openChain(ContourSetup& s) {
  s.line(0, 0, 2, 0);
  s.arc(2, 1, 1, 270, 90);
  s.line(0, 2, 2, 2);
}

TEST(Contour, OpenChainWithAndWithoutEndElement) {
  ContourSetup s;
  openChain(s);
  const ContourResult& all = s.contour(0.1, 0.02, ContourSide::On);
  EXPECT_THAT(all.blocks, ElementsAre("G00X0Y0", "G01X2.Y0", "G03X2.Y2.I0J1.", "G01X0Y2."));
  EXPECT_FALSE(all.closed);
  // Ending at the arc; the end element is cleared afterwards.
  EXPECT_THAT(s.contour(0.1, 0.02, ContourSide::On, 2).blocks,
              ElementsAre("G00X0Y0", "G01X2.Y0", "G03X2.Y2.I0J1."));
  EXPECT_EQ(s.cam.EndLabel(), "End=Off");
  // From the other end: the arc is run clockwise.
  EXPECT_THAT(s.contour(0.1, 1.98, ContourSide::On).blocks,
              ElementsAre("G00X0Y2.", "G01X2.Y2.", "G02X2.Y0I0J-1.", "G01X0Y0"));
  // Left of the travel is inside the turn: the arc's radius shrinks by D.
  EXPECT_THAT(s.contour(0.1, 0.02, ContourSide::Left).blocks,
              ElementsAre("G00X0Y.26", "G01X2.Y.26", "G03X2.Y1.74I0J.74", "G01X0Y1.74"));
}

TEST(Contour, EndEntityIsPickedThroughTheCommand) {
  ContourSetup s;
  openChain(s);
  s.cam.Start(CamCommand::ContourEnd);
  EXPECT_EQ(s.ui.prompt(), "Pick Ending Entity");
  ASSERT_TRUE(s.click(3.0, 1.0));
  EXPECT_EQ(s.cam.EndLabel(), "End=2");
  ASSERT_TRUE(s.click(0.1, 0.02));
  EXPECT_EQ(s.cam.contourResult().blocks.size(), 3u);
}

TEST(Contour, ElementsConnectWithinATouchTolerance) {
  for (auto [gap, blocks] : {std::pair{0.0005, 3u}, {0.002, 2u}}) {
    ContourSetup s;
    s.line(0, 0, 2, 0);
    s.line(2 + gap, 0, 2 + gap, 2);
    EXPECT_EQ(s.contour(0.1, 0.02, ContourSide::On).blocks.size(), blocks) << gap;
  }
}

TEST(Contour, ArcOver180DegreesByRadiusAndItsFallback) {
  struct Case {
    bool byRadius;
    CodeFormat code;
    const char* arcBlock;
  };
  const Case cases[] = {
      {true, CodeFormat::Fanuc, "G03X0Y-2.R-1."},
      {true, CodeFormat::Okuma, "G03X0Y-2.I-1.J0"},
      {false, CodeFormat::Fanuc, "G03X0Y-2.I-1.J0"},
  };
  for (const Case& c : cases) {
    ContourSetup s;
    s.ctx.format.use[kOptArcR] = c.byRadius;
    s.ctx.format.codeFormat = c.code;
    s.arc(0, -1, 1, 0, 270);
    EXPECT_THAT(s.contour(1.0, -0.9, ContourSide::On).blocks, ElementsAre("G00X1.Y-1.", c.arcBlock));
  }
}

TEST(Contour, UseZDepthWritesTheDepthOnMill) {
  ContourSetup s;
  NewElement e;
  e.p = {0, 0, -0.5, 2, 0, -0.5};
  s.store().Make(e);
  s.cam.contourSettings().useZDepth = true;
  EXPECT_THAT(s.contour(0.1, 0.02, ContourSide::On).blocks, ElementsAre("G00X0Y0Z-.5", "G01X2.Y0"));
}

TEST(Contour, ArcsTighterThanTheToolAndDegenerateElementsGiveNumbers) {
  ContourSetup s;
  s.line(0, 0, 1, 0);
  s.arc(1, 0.1, 0.1, 270, 90);  // the tool (D 0.26) cannot follow it inside
  s.line(1, 0.2, 1, 0.2);       // no length
  s.line(1, 0.2, 0, 0.2);
  for (ContourSide side : {ContourSide::Left, ContourSide::Right, ContourSide::On}) {
    const ContourResult& r = s.contour(0.1, 0.02, side);
    ASSERT_GE(r.blocks.size(), 3u);
    for (const std::string& b : r.blocks) {
      EXPECT_EQ(b.find("nan"), std::string::npos) << b;
      EXPECT_EQ(b.find("inf"), std::string::npos) << b;
    }
  }
}

TEST(InsertAtCursor, TidiesTheBlocks) {
  ContourSetup s;
  EXPECT_THAT(TidyContour({"X1.Y2.", "G1", "G01", "X3."}, s.ctx.lexer), ElementsAre("G00X1.Y2.", "X3."));
  EXPECT_THAT(TidyContour({"G00X0Y0", "G01X2.Y0"}, s.ctx.lexer), ElementsAre("G00X0Y0", "G01X2.Y0"));
  EXPECT_TRUE(TidyContour({"G1"}, s.ctx.lexer).empty());
}

TEST(InsertAtCursor, PutsTheContourBeforeTheCursorLineAsOneUndoStep) {
  ContourSetup s;
  s.square();
  s.program.AdoptText("N10\nN20");
  s.program.SetCaret(2, 0);
  s.contour(0.1, 0.02, ContourSide::On);
  ASSERT_TRUE(s.cam.InsertContour());
  EXPECT_EQ(s.program.Text(), "N10\nG00X0Y0\nG01X2.Y0\nG01X2.Y2.\nG01X0Y2.\nG01X0Y0\n\nN20");
  EXPECT_EQ(s.program.CaretLine(), 8);
  s.program.Undo();
  EXPECT_EQ(s.program.Text(), "N10\nN20");
}

// The automation's InsertContour: the picked contour built again for one insert with the side
// and tool radius given (the offset 0.01 still added); the session's own contour is kept.
TEST(InsertAtCursor, AgainWithAnotherSideAndToolRadius) {
  ContourSetup s;
  EXPECT_FALSE(s.cam.InsertContour(0.49, ContourSide::Right));  // nothing picked yet
  s.square();
  s.program.AdoptText("N10");
  s.program.SetCaret(1, 0);
  s.contour(0.1, 0.02, ContourSide::On);
  ASSERT_TRUE(s.cam.InsertContour(0.49, ContourSide::Right));
  EXPECT_EQ(s.program.Text(), "G00X-.5Y-.5\nG01X2.5Y-.5\nG01X2.5Y2.5\nG01X-.5Y2.5\nG01X-.5Y-.5\n\nN10");
  EXPECT_THAT(s.cam.contourResult().blocks,
              ElementsAre("G00X0Y0", "G01X2.Y0", "G01X2.Y2.", "G01X0Y2.", "G01X0Y0"));
  // The tool radius of this call is not kept: the next contour offsets by 0.26 again.
  EXPECT_EQ(s.contour(0.1, 0.02, ContourSide::Left).blocks.front(), "G00X.26Y.26");
}

TEST(InsertButtons, EditTheLineAtTheCursor) {
  struct Case {
    InsertWord what;
    const char* line;
    const char* expected;
  };
  const Case cases[] = {
      {InsertWord::X, "N10 G01 X5. Y3. F100. (cut)", "N10 G01 X1.5 Y3. F100. (cut)"},
      {InsertWord::Y, "N10 G01 X5. Y3. F100. (cut)", "N10 G01 X5. Y2.25 F100. (cut)"},
      {InsertWord::Z, "N10 G01 X5. F100. (cut)", "N10 G01 X5. F100. Z-.5(cut)"},
      {InsertWord::XY, "G01", "G01X1.5Y2.25"},
      {InsertWord::Arc, "N0010 G02 X1 Y1 I1 J0 F50. (arc)", "N10G03X3.74Y0I-1.26J0F50."},
      {InsertWord::Arc, "X1 Y1", "G03X3.74Y0I-1.26J0"},
  };
  for (const Case& c : cases) {
    ContourSetup s;
    s.program.AdoptText(c.line);
    s.program.SetCaret(1, 0);
    LastCamMove last;
    last.valid = true;
    last.position = {1.5, 2.25, -0.5};
    last.text = "G03X3.74Y0I-1.26J0";
    ASSERT_TRUE(InsertLastMove(s.ctx, 1, c.what, last, false));
    EXPECT_EQ(s.program.Text(), c.expected) << c.line;
  }
}

TEST(InsertButtons, AfterAnArcMoveInsertsStartANewLine) {
  ContourSetup s;
  s.arc(5, 0, 1, 0, 180);
  s.program.AdoptText("N10 G00 X0 Y0\nN20");
  s.program.SetCaret(1, 0);
  s.cam.SetToolPosition({6.26, 0, 0});
  s.cam.Start(CamCommand::ToolArc);
  ASSERT_TRUE(s.click(5.0, 1.03));
  ASSERT_TRUE(s.cam.Insert(InsertWord::XY));
  EXPECT_EQ(s.program.Text(), "N10 G00 X0 Y0\nG01X3.74Y0\nN20");
  ASSERT_TRUE(s.cam.Insert(InsertWord::Arc));
  EXPECT_EQ(s.program.Text(), "N10 G00 X0 Y0\nG01X3.74Y0\nG03X3.74Y0I-1.26J0\nN20");
}

TEST(InsertButtons, NothingWithoutAMove) {
  ContourSetup s;
  s.program.AdoptText("N10");
  EXPECT_FALSE(s.cam.Insert(InsertWord::XY));
  EXPECT_EQ(s.program.Text(), "N10");
}

TEST(AutoInsert, EachMoveIsANewLineAfterTheCursor) {
  struct Case {
    bool lathe;
    const char* expected;
  };
  for (const Case& c :
       {Case{false, "N10\nG01X1.Y.5\nG01X2.Y1.5\nN20"}, Case{true, "N10\nG01X1.Z1.\nG01X3.Z2.\nN20"}}) {
    ContourSetup s;
    if (c.lathe) s.Lathe();
    s.program.AdoptText("N10\nN20");
    s.program.SetCaret(1, 0);
    s.cam.SetAutoInsert(true);
    s.cam.Start(CamCommand::ToolPoint);
    ASSERT_TRUE(s.click(1.0, 0.5));
    ASSERT_TRUE(s.click(2.0, 1.5));
    EXPECT_EQ(s.program.Text(), c.expected);
  }
}

TEST(Contour, EachTraversedElementIsDrawnHighlightedInTurn) {
  ContourSetup s;
  s.square();
  for (int slot = 1; slot <= 4; ++slot) s.store().Get(slot)->colour = kPalette[kPaletteGreen];
  s.session.RedrawAll();
  // The pixel in the middle of each side, in its own colour before the contour.
  const PixelPoint off = s.view.views().WindowOffset(kViewTop);
  const std::array<Point2, 4> middles{{{1, 0, 0}, {2, 1, 0}, {1, 2, 0}, {0, 1, 0}}};
  auto pixel = [&](int side) {
    const Point2& m = middles[static_cast<size_t>(side)];
    return s.canvas.Pixel(off.x + static_cast<int>(s.px(m.x)), off.y + static_cast<int>(s.py(m.y)));
  };
  std::array<std::uint32_t, 4> own{};
  for (int side = 0; side < 4; ++side) own[static_cast<size_t>(side)] = pixel(side);
  const std::uint32_t highlighted = kPalette[kPaletteYellow];
  ASSERT_NE(own[0], highlighted);
  // After every change of the picture: "H" for a side drawn highlighted, "-" for its own colour.
  std::vector<std::string> seen;
  s.session.SetChanged([&] {
    std::string state;
    for (int side = 0; side < 4; ++side) {
      const std::uint32_t p = pixel(side);
      state += p == highlighted ? 'H' : p == own[static_cast<size_t>(side)] ? '-' : '?';
    }
    if (seen.empty() || seen.back() != state) seen.push_back(state);
  });
  s.contour(0.1, 0.02, ContourSide::On);
  EXPECT_THAT(seen, ElementsAre("H---", "----", "-H--", "----", "--H-", "----", "---H", "----"));
  EXPECT_EQ(s.cam.highlightedSlot(), 0);
  for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(s.store().Get(slot)->state, ElementState::Normal);
}

TEST(Contour, TheHighlightGivesBackTheElementsOwnState) {
  ContourSetup s;
  s.square();
  s.store().SetState(2, ElementState::Group);
  s.contour(0.1, 0.02, ContourSide::On);
  EXPECT_EQ(s.store().Get(2)->state, ElementState::Group);
  EXPECT_EQ(s.store().Get(3)->state, ElementState::Normal);
}

}  // namespace
}  // namespace varnek
