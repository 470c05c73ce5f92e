/*
 * Renders tool path segments and whole paths as single text lines. SegmentLine writes the kind
 * letter, then integer and number fields, each preceded by one space through the two local
 * helpers. PathSummary writes the segment count followed by the path's extents.
 */
#include "engine/segment_text.h"

#include <cstdio>

#include "base/text.h"
#include "engine/tool_path.h"

namespace varnek {

namespace {

void appendNumber(std::string& out, double value) {
  char buf[64];
  // FormatPlainTo writes into the 64-byte buffer and returns the length used. Only those bytes are
  // appended, after the separating space.
  const size_t n = FormatPlainTo(value, buf, sizeof buf);
  out += ' ';
  out.append(buf, n);
}

void appendInt(std::string& out, int value) {
  out += ' ';
  out += std::to_string(value);
}

}  // namespace

std::string SegmentLine(const PathSegment& s) {
  std::string out;
  out.reserve(120);
  out += s.kind == SegmentKind::Arc ? 'A' : 'L';
  appendInt(out, s.line);
  appendInt(out, s.channel);
  appendInt(out, s.style);
  char colour[16];
  // The lowest byte of colour is printed first, so 0x00332211 becomes " 112233". The 16-byte
  // buffer holds the space, six digits and the terminator.
  std::snprintf(colour, sizeof colour, " %02x%02x%02x", static_cast<unsigned>(s.colour & 0xFF),
                static_cast<unsigned>((s.colour >> 8) & 0xFF), static_cast<unsigned>((s.colour >> 16) & 0xFF));
  out += colour;
  appendNumber(out, s.feed);
  if (s.kind == SegmentKind::Arc) {
    appendInt(out, s.plane);
    appendNumber(out, s.centre.h);
    appendNumber(out, s.centre.v);
    appendNumber(out, s.centre.d);
    appendNumber(out, s.radius);
    appendNumber(out, s.angle1);
    appendNumber(out, s.angle2);
  } else {
    appendNumber(out, s.start.h);
    appendNumber(out, s.start.v);
    appendNumber(out, s.start.d);
    appendNumber(out, s.end.h);
    appendNumber(out, s.end.v);
    appendNumber(out, s.end.d);
  }
  return out;
}

std::string PathSummary(const ToolPath& path) {
  std::string out = "segments " + std::to_string(path.size());
  Point3 low, high;
  if (path.Extents(low, high)) {
    appendNumber(out, low.h);
    appendNumber(out, low.v);
    appendNumber(out, low.d);
    appendNumber(out, high.h);
    appendNumber(out, high.v);
    appendNumber(out, high.d);
  }
  return out;
}

}  // namespace varnek
