#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "cad/palette.h"

namespace varnek {

// Kind of a stored CAD element; the numbers are those of drawing files and scripts.
// None marks an empty record. No element is ever made with number 8.
enum class ElementType : std::uint8_t {
  None = 0,
  Line = 1,
  Arc = 2,
  Circle = 3,
  Point = 4,
  Text = 5,
  Arrow = 6,
  Leader = 7,
  Witness = 9,
};

// True for the numbers that name a kind an element can have (1 to 7 and 9).
constexpr bool IsElementType(int number) {
  return (number >= 1 && number <= 7) || number == 9;
}

// Display and selection state of an element.
enum class ElementState : std::uint8_t {
  Normal = 0,
  Picked = 1,   // highlighted after a pick
  Group = 2,    // member of the group
  Erasing = 3,  // drawn in the background colour to erase it
  Result = 5,   // member of the result set
  Scratch = 6,  // tool-path scratch segment
  Probe = 7,    // drawn in the probe colour while the isometric pick searches
};

inline constexpr int kMaxElementText = 24;

// One stored element. The six values P1..P6 hold the geometry by type (angles in degrees,
// counter-clockwise from +X; arcs run counter-clockwise from start to end):
//   LINE     X1, Y1, Z1, X2, Y2, Z2
//   ARC      centre X, Y, Z, radius, start angle, end angle (a full circle is 0 to 360)
//   CIRCLE   centre X, Y, Z, radius
//   POINT    X, Y, Z
//   TEXT     corner X, Y; the text is kept in `text`
//   ARROW    tip X, Y, Z, direction angle
//   LEADER   end X, Y, start X, Y, angle from end to start
//   WITNESS  X1, Y1, 0, X2, Y2
struct CadElement {
  ElementType type = ElementType::None;
  Rgb colour = 0;
  std::int32_t style = 0;  // pen for lines and arcs; TEXT: height in hundredths of a unit
  std::int32_t view = 0;   // view (plane) number, 1 = top
  std::uint8_t layer = 0;  // 1 to 254 (255 only for a solid layer placed there)
  ElementState state = ElementState::Normal;
  bool deleted = false;
  std::int32_t deletionNumber = 0;  // 0 while live
  std::int32_t sourceLine = 0;      // 1-based NC line it came from; -1 or 0 when none
  std::array<double, 6> p{};
  std::array<char, kMaxElementText + 1> textBuf{};  // TEXT only, zero-terminated

  bool empty() const { return type == ElementType::None; }
  bool live() const { return type != ElementType::None && !deleted; }
  std::string_view text() const { return std::string_view(textBuf.data()); }
  // Stores the text cut to 24 characters (an embedded zero byte ends it).
  void setText(std::string_view t) {
    textBuf.fill('\0');
    size_t n = std::min<size_t>(t.size(), kMaxElementText);
    for (size_t i = 0; i < n && t[i] != '\0'; ++i) textBuf[i] = t[i];
  }
};

// True for the kinds drawn only in the view pane whose number equals their view.
constexpr bool IsAnnotation(ElementType t) {
  return t == ElementType::Text || t == ElementType::Arrow || t == ElementType::Leader ||
         t == ElementType::Witness;
}

}  // namespace varnek
