/*
 * Builds the whole CDL text in memory, then writes it in one step. CdlText puts the tool header
 * first when asked, then one VIEW record per defined view, then each live element as a record
 * whose fields sit where CdlReader looks for them. Record joins the values with commas and ends
 * each line with CR LF. WriteCdlFile passes the text to WriteDrawingFile with one retry and
 * records the path only after the write succeeds.
 */
#include <cstdio>
#include <cstdlib>

#include "base/text.h"
#include "cadfiles/cdl_file.h"

namespace varnek {
namespace {

constexpr const char* kLineEnd = "\r\n";

// Appends the values joined by commas.
class Record {
public:
  // The keywords are written with trailing blanks, which the reader needs because its fields start
  // after the first blank.
  explicit Record(std::string& out, const char* keyword) : m_out(out) { m_out += keyword; }
  Record& num(double v) {
    sep();
    char buf[400];
    m_out.append(buf, FormatPlainTo(v, buf, sizeof buf));
    return *this;
  }
  // The first n values of p.
  Record& nums(const double* p, int n) {
    for (int i = 0; i < n; ++i) num(p[i]);
    return *this;
  }
  Record& integer(long long v) {
    sep();
    m_out += std::to_string(v);
    return *this;
  }
  Record& raw(std::string_view text) {
    sep();
    m_out += text;
    return *this;
  }
  // The tail is appended without a separator, so ",1" adds one more field and ",,1" adds an empty
  // field and then a 1.
  void end(std::string_view tail = {}) {
    m_out += tail;
    m_out += kLineEnd;
  }

private:
  void sep() {
    // The first value gets no comma, and every later value is preceded by one.
    if (m_first) {
      m_first = false;
    } else {
      m_out += ',';
    }
  }
  std::string& m_out;
  bool m_first = true;
};

// A view matrix value in its shortest general form (at most 15 significant digits).
std::string general(double v) {
  char buf[64];
  // A negative zero is written as 0 rather than -0.
  std::snprintf(buf, sizeof buf, "%.15G", v == 0 ? 0.0 : v);
  return buf;
}

void toolHeader(std::string& out, const ToolNose& t, bool millCad) {
  out += "CENTER_X=" + FormatPlain(t.centreX) + kLineEnd;
  out += "CENTER_Z=" + FormatPlain(t.centreZ) + kLineEnd;
  out += "TOOLNOSE_RADIUS=" + FormatPlain(t.radius) + kLineEnd;
  out += "$TOOL=\"" + t.name.substr(0, kMaxToolName) + "\"" + kLineEnd;
  out += "ORIENTATION=" + FormatPlain(t.orientation) + kLineEnd;
  out += "TOOLNOSE_WIDTH=" + FormatPlain(t.width) + kLineEnd;
  out += "TOOLNOSE_ANGLE=" + FormatPlain(t.angle) + kLineEnd;
  // SYSTEM_TYPE is 1 for the Mill CAD type and 0 otherwise.
  out += std::string("SYSTEM_TYPE=") + (millCad ? "1" : "0") + kLineEnd;
}

void element(std::string& out, const CadElement& e) {
  const long long colour = ColourToIndex(e.colour, false);
  const auto& p = e.p;
  switch (e.type) {
    case ElementType::Line:
      Record(out, "LINE   ").nums(p.data(), 6).integer(colour).integer(e.layer).integer(e.style).end(",1");
      return;
    case ElementType::Arc:
      Record(out, "ARC    ")
          .nums(p.data(), 6)
          .integer(e.view)
          .integer(colour)
          .integer(e.layer)
          .integer(e.style)
          .end(",1");
      return;
    case ElementType::Circle:
      Record(out, "CIRCLE ")
          .nums(p.data(), 4)
          .integer(e.view)
          .integer(colour)
          .integer(e.layer)
          .integer(e.style)
          .end(",,1");
      return;
    case ElementType::Point:
      Record(out, "POINT  ").num(p[0]).num(p[1]).num(p[2]).integer(colour).integer(e.layer).end();
      return;
    case ElementType::Text:
      // The fields are the position at 1 and 2, the text in backquotes at 3, the height at 4, the
      // view at 7, the colour at 8 and the layer at 9, where CdlReader::text reads them.
      Record(out, "TEXT  ")
          .nums(p.data(), 2)
          .raw("`" + std::string(e.text()) + "`")
          .raw(CdlTextHeight(e.style))
          .raw("1")
          .raw("1")
          .integer(e.view)
          .integer(colour)
          .integer(e.layer)
          .end(",0,0,0,0");
      return;
    case ElementType::Arrow:
      Record(out, "ARROW  ").nums(p.data(), 4).integer(e.view).integer(colour).integer(e.layer).end();
      return;
    case ElementType::Leader:
      // The start point is written first, then the end point, with the view at field 7 and the
      // colour at field 8 as the reader expects.
      Record(out, "LEADER  ")
          .num(p[2])
          .num(p[3])
          .nums(p.data(), 2)
          .raw("0.1")
          .raw("0")
          .integer(e.view)
          .integer(colour)
          .integer(e.layer)
          .end();
      return;
    case ElementType::Witness:
      Record(out, "WITNESS  ")
          .num(p[0])
          .num(p[1])
          .num(p[3])
          .num(p[4])
          .integer(e.view)
          .integer(colour)
          .integer(e.layer)
          .end();
      return;
    // Other element types are not written.
    default:
      return;
  }
}

}  // namespace

std::string CdlTextHeight(int hundredths) {
  // llabs on a long long keeps the smallest int from overflowing; for example -5 gives the digits
  // "5" and the result "-0.05", and 1234 gives "12.34".
  const std::string digits = std::to_string(std::llabs(static_cast<long long>(hundredths)));
  const std::string sign = hundredths < 0 ? "-" : "";
  if (digits.size() == 1) return sign + "0.0" + digits;
  if (digits.size() == 2) return sign + "0." + digits;
  return sign + digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
}

std::string CdlText(const DrawingIo& io, bool tool) {
  std::string out;
  // 64 bytes per element plus 1024 is only an estimate; the string grows past it when needed.
  out.reserve(static_cast<size_t>(io.store.count()) * 64 + 1024);
  if (tool) toolHeader(out, io.state.tools.Current(), io.millCad);
  const ViewTable& views = io.state.views;
  for (int n = 1; n <= kDrawingViews; ++n) {
    if (!views.defined(n)) continue;
    const ViewMatrix& m = views.matrix(n);
    Record r(out, "VIEW   ");
    r.integer(n);
    for (int i : {0, 3, 6, 1, 4, 7, 2, 5, 8}) r.raw(general(m[static_cast<size_t>(i)]));
    r.end();
  }
  io.store.ForEach([&](int, const CadElement& e) {
    if (e.live()) element(out, e);
  });
  return out;
}

bool WriteCdlFile(DrawingIo& io, const std::string& path, bool tool) {
  // The path becomes the tool file or the CAD file only when the write succeeds.
  if (!WriteDrawingFile(io, path, CdlText(io, tool), true)) return false;
  (tool ? io.state.toolFile : io.state.cadFile) = path;
  return true;
}

}  // namespace varnek
