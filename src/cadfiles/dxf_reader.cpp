#include <cmath>
#include <cstring>

#include "cad/geo_report.h"
#include "cad/geometry.h"
#include "cadfiles/dxf_file.h"
#include "cadfiles/file_colours.h"
#include "cadfiles/file_numbers.h"
#include "cadfiles/view_conversion.h"

namespace varnek {
namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

enum class Kind { None, Line, Arc, Circle, Point, Polyline, Vertex, SeqEnd, Eof, Section, EndSection };

Kind entityKind(std::string_view name) {
  struct Name {
    const char* text;
    Kind kind;
  };
  static constexpr Name kNames[] = {
      {"LINE", Kind::Line},         {"ARC", Kind::Arc},           {"CIRCLE", Kind::Circle},
      {"POINT", Kind::Point},       {"POLYLINE", Kind::Polyline}, {"VERTEX", Kind::Vertex},
      {"SEQEND", Kind::SeqEnd},     {"EOF", Kind::Eof},           {"SECTION", Kind::Section},
      {"ENDSEC", Kind::EndSection},
  };
  for (const Name& n : kNames)
    if (name == n.text) return n.kind;
  return Kind::None;
}

// The views that an extrusion direction puts an arc or circle in.
struct ExtrusionView {
  int x, y, z;
  int view;
  ViewMatrix matrix;
};
constexpr ExtrusionView kExtrusionViews[] = {
    {0, -1, 0, 2, {1, 0, 0, 0, 0, 1, 0, -1, 0}},  {0, 1, 0, 3, {-1, 0, 0, 0, 0, 1, 0, 1, 0}},
    {0, 0, -1, 4, {-1, 0, 0, 0, 1, 0, 0, 0, -1}}, {1, 0, 0, 5, {0, 1, 0, 0, 0, 1, 1, 0, 0}},
    {-1, 0, 0, 6, {0, -1, 0, 0, 0, 1, -1, 0, 0}},
};

// The group codes of one entity.
struct Entity {
  Kind kind = Kind::None;
  Rgb colour = kDefaultElementColour;
  int layer = 1;
  int style = 1;
  double p1[3] = {0, 0, 0};
  double p2[3] = {0, 0, 0};
  bool hasPosition = false;
  double radius = 0;
  double bulge = 0;
  double start = 0, end = 0;
  int flags = 0;
  int extrusion[3] = {0, 0, 1};
};

struct Vertex {
  Point2 at;
  double bulge = 0;
};

class DxfParser {
public:
  DxfParser(LineSource& lines, ViewTable& views, Rgb background, GeoReporter* reporter,
            const std::function<bool()>& stop, const DxfElementSink& sink)
      : m_lines(lines),
        m_views(views),
        m_background(background),
        m_reporter(reporter),
        m_stop(stop),
        m_sink(sink) {}

  void Parse() {
    Kind kind = nextEntity();
    while (kind != Kind::None && kind != Kind::Eof && !m_stopped) {
      if (m_stop()) return;
      Entity e;
      e.kind = kind;
      const bool inBlockDefinition = m_inBlocks;  // reading on may leave the section
      kind = readEntity(e);
      if (!inBlockDefinition) entity(e);
    }
  }

private:
  // Step 1: the lines up to the next entity name that follows a group code 0.
  Kind nextEntity() {
    std::string_view line;
    bool afterZero = m_afterZero;
    m_afterZero = false;
    while (m_lines.Next(line)) {
      const std::string_view t = trimmed(line);
      if (afterZero) {
        const Kind k = entityKind(t);
        if (k == Kind::Section || k == Kind::EndSection) {
          sectionMarker(k);
        } else if (k != Kind::None) {
          return k;
        }
      }
      afterZero = t == "0";
    }
    return Kind::None;
  }

  void sectionMarker(Kind k) {
    if (k == Kind::EndSection) {
      m_inBlocks = false;
      return;
    }
    std::string_view code, name;
    if (m_lines.Next(code) && trimmed(code) == "2" && m_lines.Next(name))
      m_inBlocks = trimmed(name) == "BLOCKS";
  }

  // Step 2: the group code / value pairs up to the next code 0; then the next entity's kind.
  Kind readEntity(Entity& e) {
    std::string_view codeLine, value;
    while (m_lines.Next(codeLine)) {
      const std::string_view code = trimmed(codeLine);
      if (code == "0") {
        m_afterZero = true;
        return nextEntity();
      }
      if (!m_lines.Next(value)) break;
      groupCode(e, code, value);
    }
    return Kind::None;
  }

  void groupCode(Entity& e, std::string_view codeText, std::string_view value) {
    double code = 0;
    if (!ParseFileNumber(codeText, code)) return;
    const double v = FileNumber(value);
    switch (FileInteger(code)) {  // a code beyond the int range is no code we read
      case 6:
        e.style = ParseFileNumber(value, code) ? FileInteger(code) : 1;
        break;
      case 8: {
        double layer = 0;
        e.layer = ParseFileNumber(value, layer) && FileInteger(layer) != 0 ? FileInteger(layer) : 1;
        break;
      }
      case 10:
        e.p1[0] = v;
        e.hasPosition = true;
        break;
      case 20:
        e.p1[1] = v;
        break;
      case 30:
        e.p1[2] = v;
        break;
      case 11:
        e.p2[0] = v;
        break;
      case 21:
        e.p2[1] = v;
        break;
      case 31:
        e.p2[2] = v;
        break;
      case 40:
        e.radius = v;
        break;
      case 42:
        e.bulge = v;
        break;
      case 50:
        e.start = v;
        break;
      case 51:
        e.end = v;
        break;
      case 62:
        e.colour = DxfColour(FileInteger(v), m_background);
        break;
      case 70:
        e.flags = FileInteger(v);
        break;
      case 210:
        e.extrusion[0] = FileInteger(v);
        break;
      case 220:
        e.extrusion[1] = FileInteger(v);
        break;
      case 230:
        e.extrusion[2] = FileInteger(v);
        break;
      default:
        break;
    }
  }

  bool emit(NewElement n, const Entity& e) {
    n.colour = e.colour;
    n.layer = e.layer;
    n.style = e.style;
    if (!m_sink(n)) m_stopped = true;
    return !m_stopped;
  }

  void entity(const Entity& e) {
    NewElement n;
    switch (e.kind) {
      case Kind::Line:
        n.type = ElementType::Line;
        n.p = {e.p1[0], e.p1[1], e.p1[2], e.p2[0], e.p2[1], e.p2[2]};
        emit(n, e);
        return;
      case Kind::Arc:
      case Kind::Circle:
        arcOrCircle(e);
        return;
      case Kind::Point:
        n.type = ElementType::Point;
        n.p = {e.p1[0], e.p1[1], e.p1[2], 0, 0, 0};
        emit(n, e);
        return;
      case Kind::Polyline:
        m_inPolyline = true;
        m_closed = (e.flags & 1) != 0;
        m_vertices = 0;
        return;
      case Kind::Vertex:
        vertex(e);
        return;
      case Kind::SeqEnd:
        if (m_inPolyline && m_closed && m_vertices >= 2) segment(m_previous, m_first, e);
        m_inPolyline = false;
        return;
      default:
        return;
    }
  }

  void arcOrCircle(const Entity& e) {
    if (!(e.radius > 0)) return;  // an arc without a radius cannot be drawn
    NewElement n;
    n.type = ElementType::Arc;
    n.p = {e.p1[0], e.p1[1], e.p1[2], e.radius, e.start, e.end};
    if (e.kind == Kind::Circle) {
      n.p[4] = 0;
      n.p[5] = 360;
    }
    for (const ExtrusionView& x : kExtrusionViews) {
      if (e.extrusion[0] != x.x || e.extrusion[1] != x.y || e.extrusion[2] != x.z) continue;
      if (!m_views.defined(x.view) || m_views.matrix(x.view) != x.matrix) m_views.Define(x.view, x.matrix);
      n.view = x.view;
    }
    if (n.view == 4) {
      n.p[0] = -n.p[0];
      n.p[2] = -n.p[2];
      if (e.kind == Kind::Arc) MirrorArcAngles(n.p);
      n.view = 1;
    }
    emit(n, e);
  }

  void vertex(const Entity& e) {
    // Face records of a polyface mesh (flag 128 without 64) carry vertex numbers, not a place.
    if (!m_inPolyline || ((e.flags & 128) != 0 && (e.flags & 64) == 0)) return;
    const Vertex v{{e.p1[0], e.p1[1], e.p1[2]}, e.bulge};
    if (m_vertices == 0) {
      m_first = v;
    } else if (!segment(m_previous, v, e)) {
      return;
    }
    m_previous = v;
    ++m_vertices;
  }

  // One polyline segment: a LINE, or an ARC for a bulged start vertex. False when the read stops.
  bool segment(const Vertex& from, const Vertex& to, const Entity& e) {
    NewElement n;
    const double theta = std::fabs(4.0 * std::atan(from.bulge));
    const double chord = Distance(from.at, to.at);
    const double radius = std::fabs((chord / 2.0) / std::sin(theta / 2.0));
    // A bulge so slight that its arc would reach beyond the drawing's range is a straight line.
    if (from.bulge == 0 || !std::isfinite(from.bulge) || !(radius <= kCoordinateLimit)) {
      n.type = ElementType::Line;
      n.p = {from.at.x, from.at.y, from.at.z, to.at.x, to.at.y, to.at.z};
      return emit(n, e);
    }
    // The centre lies left of the chord for a bulge below 1, right of it above 1 (and mirrored
    // for a negative bulge): offset from the midpoint by (chord/2) (1 - b^2) / (2 b).
    if (!(chord > 0)) return true;  // a bulge between two equal vertices draws nothing
    const double b = from.bulge;
    const double offset = chord > 0 ? (chord / 2.0) * (1.0 - b * b) / (2.0 * b) : 0.0;
    const Point2 mid = Midpoint(from.at, to.at);
    const double dx = chord > 0 ? (to.at.x - from.at.x) / chord : 0.0;
    const double dy = chord > 0 ? (to.at.y - from.at.y) / chord : 0.0;
    const Point2 centre{mid.x - dy * offset, mid.y + dx * offset, from.at.z};
    // The radius comes from the chord, so the vertices always fit; a warning is left for values
    // that rounding has pushed apart. The centre is computed directly: it is exact for a half
    // circle, where the two circles about the vertices only touch.
    if (chord > 2.0 * radius * (1.0 + 1e-9)) {
      if (m_reporter) m_reporter->Warning(kPointsTooFarApartMessage);
      return !stoppedByCancel();
    }
    n.type = ElementType::Arc;
    const Point2& c = centre;
    const double a1 = Angle(c, from.at);
    const double a2 = Angle(c, to.at);
    n.p = {c.x, c.y, c.z, radius, b > 0 ? a1 : a2, b > 0 ? a2 : a1};
    return emit(n, e);
  }

  bool stoppedByCancel() {
    if (m_stop()) m_stopped = true;
    return m_stopped;
  }

  LineSource& m_lines;
  ViewTable& m_views;
  Rgb m_background;
  GeoReporter* m_reporter;
  const std::function<bool()>& m_stop;
  const DxfElementSink& m_sink;
  bool m_afterZero = true;  // the first line may name an entity
  bool m_inBlocks = false;
  bool m_stopped = false;
  bool m_inPolyline = false;
  bool m_closed = false;
  int m_vertices = 0;
  Vertex m_first, m_previous;
};

bool looksBinary(std::FILE* file) {
  static constexpr char kSentinel[] = "AutoCAD Binary DXF";
  char head[sizeof kSentinel] = {};
  const size_t got = std::fread(head, 1, sizeof kSentinel - 1, file);
  std::rewind(file);
  return got == sizeof kSentinel - 1 && std::memcmp(head, kSentinel, got) == 0;
}

}  // namespace

void ParseDxf(LineSource& lines, ViewTable& views, Rgb background, GeoReporter* reporter,
              const std::function<bool()>& stop, const DxfElementSink& sink) {
  DxfParser(lines, views, background, reporter, stop, sink).Parse();
}

void ReadDxf(DrawingIo& io, LineSource& lines, const DrawingReadOptions& options) {
  BeginDrawingRead(io, options);
  GeoReporter reporter(io.ui, io.flags);
  ReadStop stop(io);
  ParseDxf(
      lines, io.state.views, io.background, &reporter, [&] { return stop(); },
      [&](const NewElement& e) {
        io.store.Make(e);
        return !io.store.storeFull();
      });
  EndDrawingRead(io, options);
}

bool ReadDxfFile(DrawingIo& io, const std::string& path, const DrawingReadOptions& options) {
  std::FILE* file = OpenForReading(path);
  if (!file) {
    io.ui.SetPrompt(std::string(kCannotOpenPrefix) + path);
    return false;
  }
  if (looksBinary(file)) {
    std::fclose(file);
    io.ui.SetPrompt(std::string(kBinaryDxfPrefix) + path);
    return false;
  }
  FileLineSource lines(file);
  ReadDxf(io, lines, options);
  return true;
}

}  // namespace varnek
