// The NC words of tool-path moves.
#include "cam/nc_words.h"

#include <cmath>

#include "base/text.h"
#include "format/machine_format.h"
#include "nc/lexer.h"

namespace varnek {

namespace {

// Rounding noise of the geometry (1e-16 for 0) is written as the 0 it is.
double clean(double value) {
  // Values within 1e-9 of zero become exactly 0, so no tiny or negative zero is written.
  return std::fabs(value) < 1e-9 ? 0.0 : value;
}

std::string plain(double value) {
  return FormatPlain(clean(value));
}

}  // namespace

bool CamWords::lathe() const {
  return m_format.systemType == SystemType::Lathe;
}

MachinePosition CamWords::Machine(const Point2& p) const {
  if (!lathe()) return {p.x, p.y, p.z};
  // On a lathe the drawing's Y is radial and X is axial. Example: p = (10, 3) with diameter X and
  // LatheMinus gives X -6, Z 10, and Y takes p.z.
  double x = m_format.xAxisDiameter ? 2.0 * p.y : p.y;
  if (m_format.latheMinus) x = -x;
  return {x, p.z, p.x};
}

std::string CamWords::Position(const Point2& p) const {
  const MachinePosition m = Machine(p);
  std::string out = "X" + plain(m.x);
  if (!lathe()) out += "Y" + plain(m.y);
  out += "Z" + plain(m.z);
  return out;
}

std::string CamWords::Word(char letter, double value) const {
  return std::string(1, letter) + m_lexer.FormatForLetter(letter, clean(value));
}

std::string CamWords::Coordinates(const Point2& p) const {
  const MachinePosition m = Machine(p);
  return Word('X', m.x) + (lathe() ? Word('Z', m.z) : Word('Y', m.y));
}

std::string CamWords::Linear(const Point2& p) const {
  return lathe() ? Coordinates(p) : Word('G', 1) + Coordinates(p);
}

std::string CamWords::Rapid(const Point2& p) const {
  return Word('G', 0) + Coordinates(p);
}

CamWords::ArcWords CamWords::arcWords(const CamMove& m) const {
  ArcWords w;
  w.g = m.ccw ? 3 : 2;
  // arcType 2 writes the centre itself; otherwise the centre is given relative to the start.
  // Example: centre (5, 2) and start (3, 2) give axial 2 and radial 0.
  const bool absolute = m_format.arcType == 2;
  // Lathe: I radial (drawing Y), K axial (drawing X); Mill: I along X, J along Y.
  const double radial = absolute ? m.centre.y : m.centre.y - m.start.y;
  const double axial = absolute ? m.centre.x : m.centre.x - m.start.x;
  if (lathe()) {
    w.i = radial;
    w.second = axial;
    // Negating the radial centre word mirrors the arc, so its direction swaps between G2 and G3.
    if (m_format.latheMinus) {
      w.i = -w.i;
      w.g = w.g == 2 ? 3 : 2;
    }
  } else {
    w.i = axial;
    w.second = radial;
  }
  return w;
}

std::string CamWords::Arc(const CamMove& m) const {
  const ArcWords w = arcWords(m);
  std::string out = Word('G', w.g) + Coordinates(m.end);
  const bool over180 = m.sweep() > 180.0;
  // With the radius option, an arc over 180 degrees is written as R-. The Okuma code format falls
  // back to centre words for those arcs.
  const bool byRadius = m_format.Use(kOptArcR) && !(over180 && m_format.codeFormat == CodeFormat::Okuma);
  if (byRadius) return out + (over180 ? "R-" : "R") + m_lexer.FormatForLetter('R', clean(m.radius));
  return out + Word('I', w.i) + Word(lathe() ? 'K' : 'J', w.second);
}

std::string CamWords::ArcCentreNote(const CamMove& m) const {
  const ArcWords w = arcWords(m);
  // Uses plain numbers rather than the letter formats, since this is only a note.
  return " (I" + plain(w.i) + (lathe() ? "K" : "J") + plain(w.second) + ")";
}

}  // namespace varnek
