#pragma once

#include <string>
#include <string_view>

namespace varnek {

// Shop formulas of the calculator. Every function returns 0 where its result is undefined (a zero
// divisor, an impossible angle) or not a finite number, so no input can make a page fail.

// Cutting speed: surface feet per minute, spindle speed and diameter (inches). All three give 0
// unless both inputs are non-zero.
double RpmFromSfm(double sfm, double diameter);
double SfmFromRpm(double rpm, double diameter);
double DiameterFromSfm(double sfm, double rpm);

// The SFM adjustment slider: 25% to 200% of the surface feet, positioned on the value itself.
struct SfmSlider {
  int minimum = 25;
  int maximum = 200;
  int position = 100;
};
SfmSlider SfmSliderFor(double sfm);

// Tapping: feed from spindle speed and thread pitch, and the Z depth that allows for the tap's
// three-thread lead.
double TapInchPerMin(double rpm, double threadsPerInch);
double TapThreadsPerInch(double rpm, double inchPerMin);
double TapRpm(double threadsPerInch, double inchPerMin);
double TapZDepth(double threadDepth, double threadsPerInch);
double TapThreadDepth(double zDepth, double threadsPerInch);

// Drill point: included angle (degrees), drill diameter, depth to the point and depth to the
// corner of the drill.
struct DrillPoint {
  double angle = 0;
  double diameter = 0;
  double toPoint = 0;
  double toCorner = 0;
};
double DrillDepthToPoint(const DrillPoint& d);
double DrillDepthToCorner(const DrillPoint& d);
double DrillDiameter(const DrillPoint& d);
double DrillAngle(const DrillPoint& d);

// Conversions.
double InchesFromMm(double mm);
double MmFromInches(double inches);
// "degrees,minutes,seconds" (each an expression, missing items 0) to decimal degrees. A minus sign
// in front of the degrees makes the whole angle negative.
double DecimalDegrees(std::string_view degreesMinutesSeconds);
// Decimal degrees to "degrees,minutes,seconds" with whole degrees and minutes and rounded seconds.
std::string DegreesMinutesSeconds(double decimalDegrees);
// Rotary feed: the feed along the circumference of a radius turning at a number of degrees per
// minute.
double ActualIpm(double degreesPerMinute, double radius);
double RotaryRadius(double actualIpm, double degreesPerMinute);
double DegreesPerMinute(double actualIpm, double radius);

// Milling feeds.
double InchPerRev(double feedPerTooth, double teeth);
double InchPerMinute(double inchPerRev, double rpm);
double FeedPerTooth(double inchPerRev, double teeth);
double FeedRpm(double inchPerMinute, double inchPerRev);
double NumberOfTeeth(double inchPerRev, double feedPerTooth);

}  // namespace varnek
