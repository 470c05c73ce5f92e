/*
 * Writes the live elements of a store as DXF text: a fixed header that declares a layer table and
 * opens the ENTITIES section, then one LINE, CIRCLE, ARC or POINT entity per element, then ENDSEC
 * and EOF. DxfOut puts each value on its own CRLF-terminated line, so every group takes two lines,
 * the code and then the value. The header ends with a group code 0, and each entity also ends with
 * one, so every entity name and the final ENDSEC follow a 0.
 */
#include "base/text.h"
#include "cadfiles/dxf_file.h"
#include "cadfiles/file_colours.h"

namespace varnek {
namespace {

constexpr const char* kHead[] = {
    "  0", "SECTION", "  2", "TABLES", "  0", "TABLE",   "  2", "LAYER",    "70",  "  2",
    " 0",  "LAYER",   " 2",  "0",      " 70", "  0",     "62",  "  7",      " 6",  "CONTINUOUS",
    " 0",  "LAYER",   " 2",  "1",      " 70", "  0",     "62",  "  7",      " 6",  "CONTINUOUS",
    " 0",  "ENDTAB",  " 0",  "ENDSEC", "  0", "SECTION", "  2", "ENTITIES", "  0",
};

class DxfOut {
public:
  // Holds a reference, so the string must outlive the writer; every call appends to it.
  explicit DxfOut(std::string& out) : m_out(out) {}
  DxfOut& text(std::string_view t) {
    m_out += t;
    m_out += "\r\n";
    return *this;
  }
  DxfOut& num(const char* code, double v) {
    text(code);
    char buf[400];
    // The number's text is the first n bytes of buf, where n is the count FormatPlainTo returns.
    return text(std::string_view(buf, FormatPlainTo(v, buf, sizeof buf)));
  }
  DxfOut& integer(const char* code, long long v) { return text(code).text(std::to_string(v)); }

private:
  std::string& m_out;
};

void entity(DxfOut& out, const CadElement& e) {
  const auto& p = e.p;
  // An arc spanning exactly 0 to 360 degrees is written as a CIRCLE and so gets no 50 and 51 angle
  // groups.
  const bool fullCircle =
      e.type == ElementType::Circle || (e.type == ElementType::Arc && p[4] == 0 && p[5] == 360);
  switch (e.type) {
    case ElementType::Line:
      out.text("LINE").integer("8", e.layer).num("10", p[0]).num("20", p[1]).num("30", p[2]);
      out.num("11", p[3]).num("21", p[4]).num("31", p[5]);
      break;
    case ElementType::Arc:
    case ElementType::Circle:
      out.text(fullCircle ? "CIRCLE" : "ARC").integer("8", e.layer).num("10", p[0]).num("20", p[1]);
      out.num("30", p[2]).num("40", p[3]);
      if (!fullCircle) out.num("50", p[4]).num("51", p[5]);
      break;
    case ElementType::Point:
      out.text("POINT").integer("8", e.layer).num("10", p[0]).num("20", p[1]).num("30", p[2]);
      break;
    default:
      // Other types write nothing, not even the colour and the closing 0, which keeps the chain of
      // 0 codes unbroken.
      return;
  }
  out.integer("62", DxfColourNumber(e.colour)).text("0");
}

}  // namespace

std::string DxfText(const ElementStore& store) {
  std::string text;
  text.reserve(static_cast<size_t>(store.count()) * 120 + 512);
  DxfOut out(text);
  for (const char* line : kHead) out.text(line);
  store.ForEach([&](int, const CadElement& e) {
    if (e.live()) entity(out, e);
  });
  out.text("ENDSEC").text("0").text("EOF");
  return text;
}

bool WriteDxfFile(DrawingIo& io, const std::string& path) {
  if (!WriteDrawingFile(io, path, DxfText(io.store), false)) return false;
  // The current CAD file changes only when the write succeeds.
  io.state.cadFile = path;
  return true;
}

}  // namespace varnek
