#include "calc/calc_pages.h"

#include "calc/calc_number.h"
#include "calc/shop_formulas.h"

namespace varnek {

namespace {

using Texts = std::vector<std::string>;

double value(const Texts& t, size_t i) {
  return FieldValue(t[i]);
}

// A two-input formula written with four decimals.
template <double (*F)(double, double)>
std::string fixed(const Texts& t) {
  return FormatFixed4(F(value(t, 0), value(t, 1)));
}

// A two-input formula written in shortest form.
template <double (*F)(double, double)>
std::string shortest(const Texts& t) {
  return FormatShortest(F(value(t, 0), value(t, 1)));
}

// A drill-point formula: the inputs are the three other fields in the order angle, diameter,
// depth to point, depth to corner with the target left out.
template <double (*F)(const DrillPoint&), int Target>
std::string drill(const Texts& t) {
  double v[4] = {};
  size_t next = 0;
  for (int i = 0; i < 4; ++i) {
    if (i != Target) v[i] = value(t, next++);
  }
  return FormatFixed4(F(DrillPoint{v[0], v[1], v[2], v[3]}));
}

std::vector<CalcPage> makePages() {
  std::vector<CalcPage> pages;
  // Fields: 0 Diameter, 1 Surface Feet, 2 RPM.
  pages.push_back({"RPM-SFM",
                   {{"Diameter:", ""}, {"Surface Feet:", "100"}, {"RPM:", ""}},
                   {{"Find", 0, {1, 2}, fixed<DiameterFromSfm>},
                    {"Find", 1, {2, 0}, fixed<SfmFromRpm>},
                    {"Find", 2, {1, 0}, fixed<RpmFromSfm>}}});
  // Fields: 0 RPM, 1 Threads per Inch, 2 Inch Per Min, 3 Thread Depth, 4 Z Depth.
  pages.push_back({"Tap",
                   {{"RPM:", ""},
                    {"Threads per Inch:", ""},
                    {"Inch Per Min:", ""},
                    {"Thread Depth:", ""},
                    {"Z Depth:", ""}},
                   {{"Find", 0, {1, 2}, fixed<TapRpm>},
                    {"Find", 1, {0, 2}, fixed<TapThreadsPerInch>},
                    {"Find", 2, {0, 1}, fixed<TapInchPerMin>},
                    {"Find", 3, {4, 1}, fixed<TapThreadDepth>},
                    {"Find", 4, {3, 1}, fixed<TapZDepth>}}});
  // Fields: 0 included angle, 1 diameter, 2 depth to point, 3 depth to corner.
  pages.push_back({"Drill Point",
                   {{"Drill Point Inc Angle:", ""},
                    {"Drill Diameter:", ""},
                    {"Depth to Point:", ""},
                    {"Depth to Corner:", ""}},
                   {{"Find", 0, {1, 2, 3}, drill<DrillAngle, 0>},
                    {"Find", 1, {0, 2, 3}, drill<DrillDiameter, 1>},
                    {"Find", 2, {0, 1, 3}, drill<DrillDepthToPoint, 2>},
                    {"Find", 3, {0, 1, 2}, drill<DrillDepthToCorner, 3>}}});
  // Fields: 0 Inches, 1 Millimeters, 2 Decimal Degrees, 3 Degrees Min Sec, 4 Actual IPM, 5 Radius,
  // 6 Degrees Per Minute.
  pages.push_back(
      {"Convt",
       {{"Inches", ""},
        {"Millimeters:", ""},
        {"Decimal Degrees", ""},
        {"Degrees, Min, Sec", ""},
        {"Actual IPM", ""},
        {"Radius", ""},
        {"Degrees Per Minute", ""}},
       {{"&1.Find", 0, {1}, [](const Texts& t) { return FormatFixed4(InchesFromMm(value(t, 0))); }},
        {"&2 Find", 1, {0}, [](const Texts& t) { return FormatFixed4(MmFromInches(value(t, 0))); }},
        {"&3. Find", 2, {3}, [](const Texts& t) { return FormatShortest(DecimalDegrees(t[0])); }},
        {"&4. Find", 3, {2}, [](const Texts& t) { return DegreesMinutesSeconds(value(t, 0)); }},
        {"&5. Find", 4, {6, 5}, shortest<ActualIpm>},
        {"&6. Find", 5, {4, 6}, shortest<RotaryRadius>},
        {"&7. Find", 6, {4, 5}, shortest<DegreesPerMinute>}}});
  // Fields: 0 Inch Per Minute, 1 Inch Per Revolution, 2 Feed Per Tooth, 3 Number of Teeth, 4 RPM.
  pages.push_back({"Ipm-Ipr-Fpt",
                   {{"Inch Per Minute:", ""},
                    {"Inch Per Revolution:", ""},
                    {"Feed Per Tooth:", ""},
                    {"Number of Teeth:", ""},
                    {"RPM:", ""}},
                   {{"Find", 0, {1, 4}, fixed<InchPerMinute>},
                    {"Find", 1, {2, 3}, fixed<InchPerRev>},
                    {"Find", 2, {1, 3}, fixed<FeedPerTooth>},
                    {"Find", 3, {1, 2}, fixed<NumberOfTeeth>},
                    {"Find", 4, {0, 1}, fixed<FeedRpm>}}});
  return pages;
}

}  // namespace

const std::vector<CalcPage>& FormulaPages() {
  static const std::vector<CalcPage> pages = makePages();
  return pages;
}

const CalcPage* FormulaPage(const std::string& title) {
  for (const CalcPage& p : FormulaPages()) {
    if (p.title == title) return &p;
  }
  return nullptr;
}

void PressFind(const CalcFind& find, std::vector<std::string>& fields) {
  Texts inputs;
  for (int i : find.inputs) {
    inputs.push_back(i >= 0 && i < static_cast<int>(fields.size()) ? fields[static_cast<size_t>(i)]
                                                                   : std::string());
  }
  if (find.target >= 0 && find.target < static_cast<int>(fields.size()) && find.compute != nullptr) {
    fields[static_cast<size_t>(find.target)] = find.compute(inputs);
  }
}

}  // namespace varnek
