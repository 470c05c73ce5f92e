#pragma once

#include <string_view>

namespace varnek {

class Lexer;

// The modal G state that the text operations follow from line to line: the motion code (0 to 3)
// and the arc plane (17, 18 or 19).
struct ModalG {
  int motion = 0;
  int plane = 17;
  bool arc() const { return motion == 2 || motion == 3; }
};

// Updates `g` from the G words of the code part; words that do not read are passed over.
void TrackModalG(std::string_view code, Lexer& lexer, ModalG& g);

// Arc geometry in the two coordinates (first, second) of an arc's plane; `ccw` says the arc turns
// counter-clockwise seen in those coordinates.

// The centre of the arc of radius |r| from s to e: r > 0 takes the arc of 180 degrees or less,
// r < 0 the longer one. False when the ends are one point, r is 0, or the chord exceeds the
// diameter by more than `slack`.
bool CentreFromRadius(double s1, double s2, double e1, double e2, double r, bool ccw, double slack,
                      double& c1, double& c2);

// The radius of the arc about c from s to e, negative when the arc turns through more than 180
// degrees. False for a full circle (s equals e) and for a zero radius: no R word describes them.
bool RadiusFromCentre(double s1, double s2, double e1, double e2, double c1, double c2, bool ccw, double& r);

}  // namespace varnek
