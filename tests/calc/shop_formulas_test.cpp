/*
 * Tests the shop formula pages. FieldValue evaluates field text as an expression, giving +0 for
 * bad input or overflow. FormatFixed4, FormatShortest and FormatTotal turn results into text. Each
 * page, found by title with FormulaPage, has fields and a Find per field whose compute reads other
 * fields and writes its target. PressFind changes only that target. SfmSliderFor gives the slider
 * range for a surface-feet value.
 */
#include "calc/shop_formulas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "calc/calc_number.h"
#include "calc/calc_pages.h"

namespace varnek {
namespace {

TEST(FieldValue, ExpressionsAndBadInput) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"2", 2},     {" 1 + 2 * 3 ", 7}, {"sqrt(16)", 4},    {"1e3", 1000}, {"-.5", -0.5}, {"ABC", 0}, {"", 0},
      {"1E999", 0}, {"1/0", 0},         {"1E300*1E300", 0}, {"((((", 0},   {"2..3", 0},   {"-0", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FieldValue(c.text), c.value) << '"' << c.text << '"';
    if (c.value == 0) {
      // signbit is checked because EXPECT_EQ counts -0 equal to 0, and "-0" must give +0.
      EXPECT_FALSE(std::signbit(FieldValue(c.text))) << '"' << c.text << '"';
    }
  }
}

TEST(FormatFixed4, FourDecimalsRightAlignedInEight) {
  EXPECT_EQ(FormatFixed4(191), "191.0000");
  EXPECT_EQ(FormatFixed4(2.5), "  2.5000");
  // Values that round to zero lose their sign. Wider numbers such as 12345.6780 overflow the eight
  // columns instead of being cut.
  EXPECT_EQ(FormatFixed4(-0.00001), "  0.0000");
  EXPECT_EQ(FormatFixed4(12345.678), "12345.6780");
  EXPECT_EQ(FormatFixed4(std::numeric_limits<double>::infinity()), "  0.0000");
  EXPECT_EQ(FormatShortest(10.5), "10.5");
  EXPECT_EQ(FormatShortest(0.1 + 0.2), "0.3");
  // Totals keep ten decimals, and small ones switch to exponent form.
  EXPECT_EQ(FormatTotal(1.0 / 3.0), "0.3333333333");
  EXPECT_EQ(FormatTotal(1e-7), "1E-7");
}

// One row per Find button: the page, the button's target field, the page's field texts before the
// press, and the target's text after it.
struct FindCase {
  const char* page;
  int target;
  std::vector<std::string> fields;
  std::string expected;
};

class FindButton : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindButton, WritesTarget) {
  const FindCase& c = GetParam();
  const CalcPage* page = FormulaPage(c.page);
  ASSERT_NE(page, nullptr) << c.page;
  // The test's field list must match the page's field count before a Find is looked up by target.
  ASSERT_EQ(page->fields.size(), c.fields.size());
  const CalcFind* find = nullptr;
  for (const CalcFind& f : page->finds) {
    if (f.target == c.target) find = &f;
  }
  ASSERT_NE(find, nullptr);
  std::vector<std::string> fields = c.fields;
  PressFind(*find, fields);
  EXPECT_EQ(fields[static_cast<size_t>(c.target)], c.expected);
  // Every field but the target must keep its text.
  for (size_t i = 0; i < fields.size(); ++i) {
    if (static_cast<int>(i) != c.target) {
      EXPECT_EQ(fields[i], c.fields[i]) << "field " << i << " changed";
    }
  }
}

// This is the text written when inputs are zero, unreadable or overflow.
const std::string kZero = "  0.0000";

INSTANTIATE_TEST_SUITE_P(
    Pages, FindButton,
    ::testing::Values(
        // RPM-SFM: Diameter, Surface Feet, RPM.
        FindCase{"RPM-SFM", 2, {"2", "100", ""}, "191.0000"},
        FindCase{"RPM-SFM", 1, {"2", "", "191"}, "100.0000"},
        FindCase{"RPM-SFM", 0, {"", "100", "191"}, "  2.0000"},
        FindCase{"RPM-SFM", 2, {"0", "100", ""}, kZero}, FindCase{"RPM-SFM", 2, {"2", "0", ""}, kZero},
        FindCase{"RPM-SFM", 0, {"", "100", "0"}, kZero}, FindCase{"RPM-SFM", 2, {"TWO", "100", ""}, kZero},
        FindCase{"RPM-SFM", 2, {"1E999", "100", ""}, kZero},
        FindCase{"RPM-SFM", 2, {"1E-300", "1E300", ""}, kZero},
        // Tap: RPM, Threads per Inch, Inch Per Min, Thread Depth, Z Depth.
        FindCase{"Tap", 2, {"500", "20", "", "", ""}, " 25.0000"},
        FindCase{"Tap", 1, {"500", "", "25", "", ""}, " 20.0000"},
        FindCase{"Tap", 0, {"", "20", "25", "", ""}, "500.0000"},
        FindCase{"Tap", 4, {"", "20", "", ".5", ""}, "  0.6500"},
        FindCase{"Tap", 3, {"", "20", "", "", ".65"}, "  0.5000"},
        FindCase{"Tap", 2, {"500", "0", "", "", ""}, kZero},
        FindCase{"Tap", 1, {"500", "", "0", "", ""}, kZero},
        FindCase{"Tap", 4, {"", "0", "", ".5", ""}, kZero},
        FindCase{"Tap", 3, {"", "x", "", "", ".65"}, kZero},
        // Drill Point: included angle, diameter, depth to point, depth to corner.
        FindCase{"Drill Point", 2, {"90", "1", "", "2"}, "  2.5000"},
        FindCase{"Drill Point", 3, {"90", "1", "2.5", ""}, "  2.0000"},
        FindCase{"Drill Point", 1, {"90", "", "2.5", "2"}, "  1.0000"},
        FindCase{"Drill Point", 0, {"", "1", "2.5", "2"}, " 90.0000"},
        FindCase{"Drill Point", 2, {"118", ".5", "", "1"}, "  1.1502"},
        FindCase{"Drill Point", 0, {"", ".5", "1.1502", "1"}, "118.0051"},
        FindCase{"Drill Point", 2, {"180", "1", "", "2"}, kZero},
        FindCase{"Drill Point", 2, {"0", "1", "", "2"}, kZero},
        FindCase{"Drill Point", 3, {"360", "1", "2.5", ""}, kZero},
        FindCase{"Drill Point", 1, {"180", "", "2.5", "2"}, kZero},
        FindCase{"Drill Point", 0, {"", "1", "2", "2"}, kZero},
        FindCase{"Drill Point", 0, {"", "0", "2.5", "2"}, kZero},
        // Convt: Inches, Millimeters, Decimal Degrees, Degrees Min Sec, Actual IPM, Radius, Degrees Per
        // Minute.
        FindCase{"Convt", 0, {"", "25.4", "", "", "", "", ""}, "  1.0000"},
        FindCase{"Convt", 1, {"1", "", "", "", "", "", ""}, " 25.4001"},
        FindCase{"Convt", 1, {"abc", "", "", "", "", "", ""}, kZero},
        FindCase{"Convt", 2, {"", "", "", "10,30,0", "", "", ""}, "10.5"},
        FindCase{"Convt", 2, {"", "", "", "10,30", "", "", ""}, "10.5"},
        FindCase{"Convt", 2, {"", "", "", "45", "", "", ""}, "45"},
        FindCase{"Convt", 2, {"", "", "", "-10,30,0", "", "", ""}, "-10.5"},
        FindCase{"Convt", 2, {"", "", "", "10,x,1E999", "", "", ""}, "10"},
        FindCase{"Convt", 2, {"", "", "", "", "", "", ""}, "0"},
        FindCase{"Convt", 3, {"", "", "10.5", "", "", "", ""}, "10,30,0"},
        FindCase{"Convt", 3, {"", "", "-10.5", "", "", "", ""}, "-10,30,0"},
        FindCase{"Convt", 3, {"", "", "12.3456", "", "", "", ""}, "12,20,44"},
        FindCase{"Convt", 3, {"", "", "10.99999999", "", "", "", ""}, "11,0,0"},
        FindCase{"Convt", 3, {"", "", "1E999", "", "", "", ""}, "0,0,0"},
        FindCase{"Convt", 4, {"", "", "", "", "", "2", "360"}, "12.5663706143592"},
        FindCase{"Convt", 5, {"", "", "", "", "4 * 3.14159265358979324", "", "360"}, "2"},
        FindCase{"Convt", 6, {"", "", "", "", "4 * 3.14159265358979324", "2", ""}, "360"},
        FindCase{"Convt", 5, {"", "", "", "", "10", "", "0"}, "0"},
        FindCase{"Convt", 6, {"", "", "", "", "10", "0", ""}, "0"},
        // Ipm-Ipr-Fpt: Inch Per Minute, Inch Per Revolution, Feed Per Tooth, Number of Teeth, RPM.
        FindCase{"Ipm-Ipr-Fpt", 1, {"", "", ".002", "4", ""}, "  0.0080"},
        FindCase{"Ipm-Ipr-Fpt", 0, {"", ".008", "", "", "1000"}, "  8.0000"},
        FindCase{"Ipm-Ipr-Fpt", 2, {"", ".008", "", "4", ""}, "  0.0020"},
        FindCase{"Ipm-Ipr-Fpt", 3, {"", ".008", ".002", "", ""}, "  4.0000"},
        FindCase{"Ipm-Ipr-Fpt", 4, {"8", ".008", "", "", ""}, "1000.0000"},
        FindCase{"Ipm-Ipr-Fpt", 2, {"", ".008", "", "0", ""}, kZero},
        FindCase{"Ipm-Ipr-Fpt", 3, {"", ".008", "0", "", ""}, kZero},
        FindCase{"Ipm-Ipr-Fpt", 4, {"8", "", "", "", ""}, kZero}));

// On every page the Find targets sorted are exactly 0 to field count - 1, so each field has one
// Find, and no Find reads its own target.
TEST(FormulaPages, EveryFieldHasOneFindAndCaptionsAreTheWindows) {
  std::vector<std::string> titles;
  for (const CalcPage& p : FormulaPages()) {
    titles.push_back(p.title);
    std::vector<int> targets;
    for (const CalcFind& f : p.finds) {
      targets.push_back(f.target);
      ASSERT_NE(f.compute, nullptr);
      for (int i : f.inputs) EXPECT_NE(i, f.target) << p.title;
    }
    std::sort(targets.begin(), targets.end());
    std::vector<int> all(p.fields.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    EXPECT_EQ(targets, all) << p.title;
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"RPM-SFM", "Tap", "Drill Point", "Convt", "Ipm-Ipr-Fpt"}));
  EXPECT_EQ(FormulaPage("RPM-SFM")->fields[1].initial, "100");
}

TEST(SfmSlider, RangeFollowsTheSurfaceFeet) {
  const struct {
    double sfm;
    int minimum, maximum, position;
  } cases[] = {
      {100, 25, 200, 100},
      {350, 88, 700, 350},
      {0, 0, 0, 0},
      {-100, -200, -25, -100},
      {1e300, 100000000, 800000000, 400000000},
  };
  for (const auto& c : cases) {
    const SfmSlider s = SfmSliderFor(c.sfm);
    EXPECT_EQ(s.minimum, c.minimum) << c.sfm;
    EXPECT_EQ(s.maximum, c.maximum) << c.sfm;
    EXPECT_EQ(s.position, c.position) << c.sfm;
  }
}

}  // namespace
}  // namespace varnek
