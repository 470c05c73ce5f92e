/*
 * Builds IGES text from the store: an entity list that starts with an identity matrix, followed by
 * one entity for each live line, arc, circle or point. Each entity takes two directory records and
 * as many parameter records as its data needs. Parameter records are gathered in a separate string
 * and appended after all directory records, so the sections come out in order. Each directory
 * record points forward to the entity's first parameter record, and each parameter record points
 * back to the entity's first directory record.
 */
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/text.h"
#include "cad/geometry.h"
#include "cadfiles/file_colours.h"
#include "cadfiles/iges_file.h"

namespace varnek {
namespace {

constexpr size_t kDataColumns = 64;

// One 80-column record: the text left-justified in columns 1 to 72, then the section letter and
// the seven-digit sequence number.
void record(std::string& out, std::string_view text, char section, int sequence) {
  // Text past column 72 is cut off, and shorter text is padded with blanks.
  std::string line(text.substr(0, 72));
  line.resize(72, ' ');
  char tail[16];
  // The sequence is kept to seven digits: section 'D' and sequence 3 give "D0000003".
  std::snprintf(tail, sizeof tail, "%c%07d", section, sequence % 10000000);
  out += line;
  out += tail;
  out += "\r\n";
}

// A directory field: the number right-justified in 8 columns (a number too wide for them is
// written as `fallback`).
std::string field(long long value, long long fallback = 0) {
  // More than seven digits, or seven with a minus sign, would not fit in 8 columns, so such values
  // are replaced by fallback.
  if (std::llabs(value) > 9999999) value = fallback;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%8lld", value);
  return buf;
}
const std::string kBlankField(8, ' ');

// The parameter data of an entity cut into pieces of at most 64 columns, after a comma.
std::vector<std::string> pieces(const std::string& data) {
  std::vector<std::string> out;
  size_t from = 0;
  while (from < data.size()) {
    size_t n = data.size() - from;
    if (n > kDataColumns) {
      // The cut goes after the last comma in the 64-column window, so each piece ends on a field
      // boundary; with no comma in the window, the cut is at 64. Data of 100 characters whose last
      // comma in the window is at index 59 gives pieces of 60 and 40.
      const size_t cut = data.rfind(',', from + kDataColumns - 1);
      n = cut != std::string::npos && cut >= from ? cut - from + 1 : kDataColumns;
    }
    out.push_back(data.substr(from, n));
    from += n;
  }
  return out;
}

struct Entity {
  int type;
  int style;
  int layer;
  int colour;
  std::string data;
};

void add(std::string& data, double v) {
  char buf[400];
  data += ',';
  data.append(buf, FormatPlainTo(v, buf, sizeof buf));
}

bool entityOf(const CadElement& e, Entity& out) {
  const auto& p = e.p;
  out.layer = e.layer;
  out.colour = IgesColourNumber(e.colour);
  out.style = e.style;
  switch (e.type) {
    case ElementType::Line:
      out.type = 110;
      out.data = "110";
      for (int i = 0; i < 6; ++i) add(out.data, p[static_cast<size_t>(i)]);
      break;
    case ElementType::Arc:
    case ElementType::Circle: {
      out.type = 100;
      const Arc2 arc{{p[0], p[1], p[2]},
                     p[3],
                     e.type == ElementType::Circle ? 0 : p[4],
                     e.type == ElementType::Circle ? 360 : p[5]};
      const PointPair ends = ArcEnds(arc);
      out.data = "100";
      // Type 100 order: depth, centre x and y, then the start and end points from ArcEnds. A
      // circle uses 0 to 360 degrees, so its two ends coincide.
      for (double v : {p[2], p[0], p[1], ends.first.x, ends.first.y, ends.second.x, ends.second.y})
        add(out.data, v);
      break;
    }
    case ElementType::Point:
      out.type = 116;
      // Points are always written with line font 1.
      out.style = 1;
      out.data = "116";
      for (int i = 0; i < 3; ++i) add(out.data, p[static_cast<size_t>(i)]);
      break;
    default:
      return false;
  }
  out.data += ';';
  return true;
}

}  // namespace

std::string IgesText(const ElementStore& store, bool metric) {
  std::vector<Entity> entities;
  // This identity matrix is written first, as directory sequence 1. Written elements point to no
  // matrix, since their matrix field is 0.
  entities.push_back({124, 1, 1, 3, "124,1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,0.;"});
  store.ForEach([&](int, const CadElement& e) {
    Entity x;
    if (e.live() && entityOf(e, x)) entities.push_back(std::move(x));
  });

  std::string out;
  out.reserve(entities.size() * 330 + 1024);
  record(out, "", 'S', 1);
  record(out,
         std::string("1H,,1H;,,,6HVARNEK,1H1,16,8,24,8,56,,1.,") + (metric ? "2,2HMM," : "1,4HINCH,") +
             "1,0.01,",
         'G', 1);
  record(out, "13H850101.010000,1.000000000E-04,100.,,;", 'G', 2);

  std::string parameters;
  int directory = 0;
  int parameter = 0;
  for (const Entity& x : entities) {
    const std::vector<std::string> parts = pieces(x.data);
    const int first = directory + 1;
    const bool matrix = x.type == 124;
    record(out,
           field(x.type) + field(parameter + 1) + field(1) + field(matrix ? 1 : x.style, 1) + field(x.layer) +
               kBlankField + field(0) + kBlankField + "00000000",
           'D', ++directory);
    // Second record: type, weight 0, the colour in columns 17 to 24, where the reader takes it,
    // and the count of parameter records.
    record(out, field(x.type) + field(0) + field(x.colour) + field(static_cast<long long>(parts.size())), 'D',
           ++directory);
    for (const std::string& part : parts) {
      std::string line = part;
      line.resize(kDataColumns, ' ');
      // Columns 65 to 72 point back to the entity's first directory record.
      line += field(first);
      record(parameters, line, 'P', ++parameter);
    }
  }
  out += parameters;
  char terminate[80];
  // The Terminate record counts one Start record, two Global records, and the last directory and
  // parameter sequence numbers.
  std::snprintf(terminate, sizeof terminate, "S0000001G0000002D%07dP%07d", directory, parameter);
  record(out, terminate, 'T', 1);
  return out;
}

bool WriteIgesFile(DrawingIo& io, const std::string& path) {
  if (!WriteDrawingFile(io, path, IgesText(io.store, io.metric), false)) return false;
  io.state.cadFile = path;
  return true;
}

}  // namespace varnek
