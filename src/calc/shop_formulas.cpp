#include "calc/shop_formulas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "calc/calc_number.h"

namespace varnek {

namespace {

// Surface feet per minute times this over the diameter in inches is the spindle speed (12 / pi).
constexpr double kSfmFactor = 3.82;
constexpr double kInchPerMm = 0.03937;
constexpr double kRadPerDegree = std::numbers::pi / 180.0;
// A tap's lead: the Z depth goes three threads past the full thread.
constexpr double kTapLeadThreads = 3.0;

// Half the included angle's tangent, or 0 when the angle gives no drill point (0 or 180 degrees,
// or a multiple of them: the point would be endless or flat).
double halfAngleTangent(double angle) {
  const double half = std::fmod(angle / 2.0, 180.0);
  if (half == 0.0 || std::fabs(half) == 90.0) return 0.0;
  return FiniteOrZero(std::tan(half * kRadPerDegree));
}

// The length of the drill's point: (D / 2) / tan(A / 2).
double pointLength(const DrillPoint& d, bool& ok) {
  const double t = halfAngleTangent(d.angle);
  ok = t != 0.0;
  return ok ? FiniteOrZero(d.diameter / 2.0 / t) : 0.0;
}

}  // namespace

double RpmFromSfm(double sfm, double diameter) {
  return sfm == 0.0 ? 0.0 : Quotient(sfm * kSfmFactor, diameter);
}

double SfmFromRpm(double rpm, double diameter) {
  return Quotient(rpm * diameter, kSfmFactor);
}

double DiameterFromSfm(double sfm, double rpm) {
  return sfm == 0.0 ? 0.0 : Quotient(sfm * kSfmFactor, rpm);
}

SfmSlider SfmSliderFor(double sfm) {
  // A slider holds whole numbers: the value is clamped so that twice it still fits.
  constexpr double kLimit = 4e8;
  const double v = std::clamp(FiniteOrZero(sfm), -kLimit, kLimit);
  SfmSlider s;
  s.minimum = static_cast<int>(std::lround(v * 0.25));
  s.maximum = static_cast<int>(std::lround(v * 2.0));
  if (s.minimum > s.maximum) std::swap(s.minimum, s.maximum);
  s.position = static_cast<int>(std::lround(v));
  return s;
}

double TapInchPerMin(double rpm, double threadsPerInch) {
  return Quotient(rpm, threadsPerInch);
}

double TapThreadsPerInch(double rpm, double inchPerMin) {
  return Quotient(rpm, inchPerMin);
}

double TapRpm(double threadsPerInch, double inchPerMin) {
  return FiniteOrZero(threadsPerInch * inchPerMin);
}

double TapZDepth(double threadDepth, double threadsPerInch) {
  return threadsPerInch == 0.0 ? 0.0 : FiniteOrZero(threadDepth + kTapLeadThreads / threadsPerInch);
}

double TapThreadDepth(double zDepth, double threadsPerInch) {
  return threadsPerInch == 0.0 ? 0.0 : FiniteOrZero(zDepth - kTapLeadThreads / threadsPerInch);
}

double DrillDepthToPoint(const DrillPoint& d) {
  bool ok = false;
  const double length = pointLength(d, ok);
  return ok ? FiniteOrZero(d.toCorner + length) : 0.0;
}

double DrillDepthToCorner(const DrillPoint& d) {
  bool ok = false;
  const double length = pointLength(d, ok);
  return ok ? FiniteOrZero(d.toPoint - length) : 0.0;
}

double DrillDiameter(const DrillPoint& d) {
  return FiniteOrZero(2.0 * (d.toPoint - d.toCorner) * halfAngleTangent(d.angle));
}

double DrillAngle(const DrillPoint& d) {
  const double depth = d.toPoint - d.toCorner;
  // Without a point length the drill would be flat (180 degrees): no answer.
  if (depth == 0.0 || d.diameter == 0.0) return 0.0;
  return FiniteOrZero(2.0 * (90.0 - std::atan(depth / (d.diameter / 2.0)) / kRadPerDegree));
}

double InchesFromMm(double mm) {
  return FiniteOrZero(mm * kInchPerMm);
}

double MmFromInches(double inches) {
  return Quotient(inches, kInchPerMm);
}

double DecimalDegrees(std::string_view degreesMinutesSeconds) {
  // Items separated by commas: degrees, minutes, seconds; further items are not read.
  std::string_view items[3];
  std::string_view rest = degreesMinutesSeconds;
  for (std::string_view& item : items) {
    const size_t comma = rest.find(',');
    item = rest.substr(0, comma);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  const double magnitude =
      std::fabs(FieldValue(items[0])) + FieldValue(items[1]) / 60.0 + FieldValue(items[2]) / 3600.0;
  const size_t sign = items[0].find_first_not_of(' ');
  const bool negative = sign != std::string_view::npos && items[0][sign] == '-';
  return FiniteOrZero(negative ? -magnitude : magnitude);
}

std::string DegreesMinutesSeconds(double decimalDegrees) {
  const double value = FiniteOrZero(decimalDegrees);
  double rest = std::fabs(value);
  double degrees = std::floor(rest);
  rest = (rest - degrees) * 60.0;
  double minutes = std::floor(rest);
  double seconds = std::round((rest - minutes) * 60.0);
  // Seconds that round up to a whole minute carry into the minutes, and minutes into the degrees.
  if (seconds >= 60.0) {
    seconds -= 60.0;
    minutes += 1.0;
  }
  if (minutes >= 60.0) {
    minutes -= 60.0;
    degrees += 1.0;
  }
  const bool negative = value < 0.0 && (degrees != 0.0 || minutes != 0.0 || seconds != 0.0);
  return (negative ? "-" : "") + FormatShortest(degrees) + "," + FormatShortest(minutes) + "," +
         FormatShortest(seconds);
}

double ActualIpm(double degreesPerMinute, double radius) {
  return FiniteOrZero(degreesPerMinute * 2.0 * std::numbers::pi / 360.0 * radius);
}

double RotaryRadius(double actualIpm, double degreesPerMinute) {
  return FiniteOrZero(Quotient(actualIpm, degreesPerMinute) * 360.0 / (2.0 * std::numbers::pi));
}

double DegreesPerMinute(double actualIpm, double radius) {
  return Quotient(actualIpm, radius * 2.0 * std::numbers::pi / 360.0);
}

double InchPerRev(double feedPerTooth, double teeth) {
  return FiniteOrZero(feedPerTooth * teeth);
}

double InchPerMinute(double inchPerRev, double rpm) {
  return FiniteOrZero(inchPerRev * rpm);
}

double FeedPerTooth(double inchPerRev, double teeth) {
  return Quotient(inchPerRev, teeth);
}

double FeedRpm(double inchPerMinute, double inchPerRev) {
  return Quotient(inchPerMinute, inchPerRev);
}

double NumberOfTeeth(double inchPerRev, double feedPerTooth) {
  return Quotient(inchPerRev, feedPerTooth);
}

}  // namespace varnek
