/*
 * Drives the construction commands of a CadSession on a CadSetup drawing by feeding it clicks and
 * typed values, then checks the elements made and the messages shown. The parameterised suite
 * builds three reference elements, starts the command and plays the inputs in order. It then
 * compares the live elements after the first three with the expected types and values. Standalone
 * tests cover the tangent line between two arcs, step prompts and Escape, the kept radius,
 * multi-line text, a full store and drawing on the canvas.
 */
#include <variant>

#include "cad_test_support.h"

namespace varnek {
namespace {

// One input to a command: a click at a drawing point, or a typed value.
struct Click {
  // Drawing coordinates; CadSetup::click turns them into Top view pixels.
  double x, y;
};
struct Value {
  // A number answering a value step, such as an angle, distance or radius.
  double v;
};
using Input = std::variant<Click, Value>;

// Only the leading values of p listed here are compared, to within 1e-4; any later values go
// unchecked.
struct Expected {
  ElementType type;
  std::vector<double> p;
};

// A command driven by a sequence of clicks and values on a small drawing: the line (0,0)-(4,0)
// in slot 1, the circle about (0,3) with radius 1 in slot 2, and the line (0,-2)-(4,-2) in slot 3;
// the elements it must make (after the three of the drawing) and the messages it must show.
struct ConstructCase {
  const char* name;
  const char* command;
  std::vector<Input> inputs;
  std::vector<Expected> made;
  // Null means no warning or info may be shown; otherwise this text must be the last one shown.
  const char* message = nullptr;
};

class Construct : public ::testing::TestWithParam<ConstructCase> {};

TEST_P(Construct, MakesTheElementsOfTheClicks) {
  CadSetup s;
  s.line(0, 0, 4, 0);
  s.arc(0, 3, 1);
  s.line(0, -2, 4, -2);
  const ConstructCase& c = GetParam();
  ASSERT_TRUE(s.session.Start(c.command));
  EXPECT_EQ(s.ui.command(), c.command);
  for (const Input& in : c.inputs) {
    // The return of a click is not checked, while every typed value must be accepted.
    if (const Click* k = std::get_if<Click>(&in)) {
      s.click(k->x, k->y);
    } else {
      EXPECT_TRUE(s.session.TypeValue(std::get<Value>(in).v));
    }
  }
  const auto all = s.live();
  // The exact count matters, so a case with an empty list checks that a refused construction made
  // nothing.
  ASSERT_EQ(all.size(), 3 + c.made.size());
  for (std::size_t i = 0; i < c.made.size(); ++i) {
    SCOPED_TRACE(i);
    const CadElement& e = all[3 + i];
    EXPECT_EQ(e.type, c.made[i].type);
    ExpectValues(e, c.made[i].p, 1e-4);
    // New elements land on the current layer, which is 1 in a fresh store.
    EXPECT_EQ(e.layer, 1);
  }
  if (c.message != nullptr) {
    ASSERT_FALSE(s.shown().empty());
    EXPECT_EQ(s.shown().back(), c.message);
  } else {
    // The streamed text is evaluated only when the expectation fails, and then the list is
    // non-empty.
    EXPECT_TRUE(s.shown().empty()) << s.shown().front();
  }
  EXPECT_TRUE(s.session.active());  // stays active for the next element
}

constexpr auto L = ElementType::Line;
constexpr auto A = ElementType::Arc;
constexpr auto P = ElementType::Point;

INSTANTIATE_TEST_SUITE_P(
    Commands, Construct,
    ::testing::Values(
        ConstructCase{"point", "POINT X,Y", {Click{1, 1}}, {{P, {1, 1, 0}}}},
        ConstructCase{"point_on_arc", "POINT: ON ARC", {Click{1, 3}, Value{90}}, {{P, {0, 4, 0}}}},
        ConstructCase{"line_2_points",
                      "LINE: 2 POINTS",
                      {Click{1, 1}, Click{2, 3}, Click{-1, -1}, Click{-1, 1}},
                      {{L, {1, 1, 0, 2, 3, 0}}, {L, {-1, -1, 0, -1, 1, 0}}}},
        ConstructCase{"same_point_twice_makes_nothing", "LINE: 2 POINTS", {Click{1, 1}, Click{1, 1}}, {}},
        // The pane is 10 units wide: a line half as long.
        ConstructCase{
            "point_at_angle", "LINE: POINT AT ANGLE", {Click{1, 1}, Value{90}}, {{L, {1, 1, 0, 1, 6, 0}}}},
        ConstructCase{
            "horizontal", "LINE: HORIZONTAL", {Click{1, 1}, Click{5, 3}}, {{L, {1, 1, 0, 5, 1, 0}}}},
        ConstructCase{"vertical", "LINE: VERTICAL", {Click{1, 1}, Click{5, 3}}, {{L, {1, 1, 0, 1, 3, 0}}}},
        ConstructCase{"parallel_offset",
                      "LINE: PARALLEL AND OFFSET",
                      {Click{2, 0.02}, Value{0.5}},
                      {{L, {0, 0.5, 0, 4, 0.5, 0}}}},
        ConstructCase{"parallel_through_point",
                      "LINE: PARALLEL THROUGH POINT",
                      {Click{2, 0}, Click{1, 1}},
                      {{L, {1, 1, 0, 6, 1, 0}}}},
        ConstructCase{
            "perpendicular", "LINE: PERPENDICULAR", {Click{2, 0}, Click{1, 1}}, {{L, {1, 1, 0, 1, -4, 0}}}},
        ConstructCase{"point_tangent",
                      "LINE: POINT, TANGENT",
                      {Click{2, 3}, Click{0, 4}},
                      {{L, {2, 3, 0, 0.5, 3 + std::sqrt(0.75), 0}}}},
        ConstructCase{"tangent_from_inside",
                      "LINE: POINT, TANGENT",
                      {Click{0, 3.2}, Click{0, 4}},
                      {},
                      "POINT INSIDE CIRCLE"},
        ConstructCase{
            "tangent_at_angle", "LINE: TANGENT, ANGLE", {Click{0, 4}, Value{0}}, {{L, {0, 4, 0, 5, 4, 0}}}},
        ConstructCase{"centre_radius",
                      "ARC: CENTER AND RADIUS",
                      {Click{2, 2}, Value{0.5}},
                      {{A, {2, 2, 0, 0.5, 0, 360}}}},
        ConstructCase{"centre_tangent_to_line",
                      "ARC: CENTER, TANGENT",
                      {Click{2, 1}, Click{3, 0}},
                      {{A, {2, 1, 0, 1, 0, 360}}}},
        ConstructCase{"centre_through_point",
                      "ARC: CENTER THROUGH POINT",
                      {Click{1, 1}, Click{1, 2}},
                      {{A, {1, 1, 0, 1, 0, 360}}}},
        ConstructCase{"offset_outside",
                      "ARC: OFFSET DISTANCE",
                      {Click{0, 4.03}, Value{2}},
                      {{A, {0, 3, 0, 3, 0, 360}}}},
        ConstructCase{"offset_inside_too_small",
                      "ARC: OFFSET DISTANCE",
                      {Click{0, 3.97}, Value{2}},
                      {},
                      "New Radius Too Small"},
        ConstructCase{"three_points",
                      "ARC: 3 POINTS",
                      {Click{1, 1}, Click{2, 2}, Click{3, 1}},
                      {{A, {2, 1, 0, 1, 0, 360}}}},
        ConstructCase{"three_points_on_a_line",
                      "ARC: 3 POINTS",
                      {Click{1, 1}, Click{1.5, 1.5}, Click{2, 2}},
                      {},
                      "3 POINTS ON SAME LINE"},
        ConstructCase{"between_two_points",
                      "ARC: BETWEEN 2 POINTS",
                      {Click{1, 1}, Click{3, 1}},
                      {{A, {2, 1, 0, 1, 0, 360}}}},
        ConstructCase{"tangent_to_parallel_lines",
                      "ARC: TANGENT 2 ELEMENTS",
                      {Click{2, 0.02}, Click{3, -1.98}, Value{1}},
                      {},
                      "PARALLEL LINES"},
        ConstructCase{"tangent_to_line_and_circle",
                      "ARC: TANGENT 2 ELEMENTS",
                      {Click{2, 0.02}, Click{0.7, 2.25}, Value{1.5}},
                      {{A, {2, 1.5, 0, 1.5, 0, 360}}}},
        ConstructCase{"through_two_points",
                      "ARC: THROUGH 2 POINTS",
                      {Click{1, 1}, Click{3, 1}, Value{1}, Click{2, 2}},
                      {{A, {2, 1, 0, 1, 0, 360}}}},
        ConstructCase{
            "arrowhead_on_line_end", "ARROWHEAD", {Click{3.8, 0}}, {{ElementType::Arrow, {4, 0, 0, 180}}}}),
    [](const auto& p) { return std::string(p.param.name); });

// The picks on the tops of the radius-2 circle at the origin and the radius-1 circle at (5,0)
// choose the outer tangent above the x axis; the new line is the third live element.
TEST(ConstructTangent2Arcs, OuterTangentOnThePickedSide) {
  CadSetup s;
  s.arc(0, 0, 2);
  s.arc(5, 0, 1);
  s.session.Start("LINE: TANGENT 2 ARCS");
  s.click(0, 2);
  s.click(5, 1);
  const auto all = s.live();
  ASSERT_EQ(all.size(), 3u);
  // The touch points lie where the line is tangent: distance to each centre equals the radius.
  const Line2 l{{all[2].p[0], all[2].p[1]}, {all[2].p[3], all[2].p[4]}};
  EXPECT_NEAR(Distance(Foot(l, {0, 0}), {0, 0}), 2, 1e-6);
  EXPECT_NEAR(Distance(Foot(l, {5, 0}), {5, 0}), 1, 1e-6);
  EXPECT_GT(all[2].p[1], 0);  // on the side of the picks
}

// Each pick advances the prompt. Escape drops the two picked points, and a later click is refused
// with false.
TEST(ConstructSteps, PromptsFollowTheStepsAndEscapeDropsTheHalfDoneElement) {
  CadSetup s;
  s.session.Start("ARC: 3 POINTS");
  EXPECT_EQ(s.ui.prompt(), "Pick First Point");
  s.click(0, 0);
  EXPECT_EQ(s.ui.prompt(), "Pick Second Point");
  s.click(1, 1);
  EXPECT_EQ(s.ui.prompt(), "Pick Third Point");
  s.session.Escape();
  EXPECT_FALSE(s.session.active());
  EXPECT_FALSE(s.click(2, 0));
  EXPECT_TRUE(s.live().empty());
}

// This command asks for its value before any pick. Radius 1, tangent to the x-axis line and
// passing through (2,2), gives the circle centred at (2,1).
TEST(ConstructSteps, TangentThroughPointAsksTheRadiusFirstAndZeroEnds) {
  CadSetup s;
  s.line(0, 0, 4, 0);
  s.session.Start("ARC: TANGENT THROUGH POINT");
  ASSERT_EQ(s.session.waitingFor(), StepKind::Value);
  EXPECT_EQ(s.session.valueAsked()->caption, "Radius");
  s.session.TypeValue(1);
  s.click(2, 0);
  s.click(2, 2);
  ASSERT_EQ(s.live().size(), 2u);
  ExpectValues(s.live()[1], {2, 1, 0, 1, 0, 360});
  EXPECT_EQ(s.session.prompt(), "Pick Element");  // the radius is kept for the next circle
  // Typing 0 as the radius ends the command instead of waiting for picks.
  s.session.Start("ARC: TANGENT THROUGH POINT");
  s.session.TypeValue(0);
  EXPECT_FALSE(s.session.active());
}

// Three non-empty lines make three text elements; the trailing empty line makes none, and each
// element sits lower than the one before.
TEST(ConstructSteps, TextLinesAreOneElementEachDownwards) {
  CadSetup s;
  s.session.Start("DRAW TEXT");
  ASSERT_EQ(s.session.waitingFor(), StepKind::Text);
  s.session.TypeText({"ONE", "TWO", "THREE", ""});
  s.click(1, 1);
  const auto all = s.live();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].text(), "ONE");
  EXPECT_EQ(all[2].text(), "THREE");
  EXPECT_GT(all[0].p[1], all[1].p[1]);
  EXPECT_GT(all[1].p[1], all[2].p[1]);
}

TEST(ConstructSteps, FullStoreMakesNothingAndSaysSo) {
  CadSetup s;
  // This makes kLastElementSlot points, a count the test expects to stay unchanged after the
  // line's two picks.
  for (int i = 0; i < kLastElementSlot; ++i) s.point(i * 0.001, 5);
  s.session.Start("LINE: 2 POINTS");
  s.click(0, 0);
  s.click(1, 1);
  EXPECT_EQ(s.store().count(), kLastElementSlot);
  // The full-store notice goes to the command field, which shown() does not collect.
  EXPECT_EQ(s.ui.command(), kStoreFullMessage);
}

TEST(ConstructSteps, ANewElementIsDrawnOnTheCanvas) {
  CadSetup s;
  s.view.Redraw();
  // Pixel (600,400) is the drawing point (1,0), which lies on the line from (0,0) to (2,0) made
  // below.
  const std::uint32_t background = s.canvas.Pixel(600, 400);
  s.session.Start("LINE: 2 POINTS");
  s.click(0, 0);
  s.click(2, 0);
  EXPECT_NE(s.canvas.Pixel(600, 400), background);
}

}  // namespace
}  // namespace varnek
