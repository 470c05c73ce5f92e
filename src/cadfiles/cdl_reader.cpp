/*
 * Reads CDL text into the element store, one record per line. CdlReader::Read pulls lines until
 * ReadStop says to stop. Each line's first word picks the record handlers, and CdlFields splits
 * the rest of the line into numbered fields that the handlers read by position. VIEW records fill
 * the view table and note the top, mirror, front and side views; an ARC in the mirror view is
 * converted only if that VIEW record came earlier, and finishViews adds any missing front or side
 * view after the last line. ReadCdl wraps this in the shared begin and end steps, and ReadCdlFile
 * first checks and opens the file.
 */
#include <cmath>
#include <cstring>

#include "base/text.h"
#include "cad/geometry.h"
#include "cadfiles/cdl_file.h"
#include "cadfiles/file_numbers.h"
#include "cadfiles/view_conversion.h"
#include "files/text_file.h"

namespace varnek {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// The keywords of a record are looked for in its first word (upper case), so that a TEXT whose
// text holds a keyword makes no other element.
std::string keywordPart(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && isBlank(line[i])) ++i;
  size_t end = i;
  while (end < line.size() && !isBlank(line[end])) ++end;
  return UpperText(line.substr(i, end - i));
}

bool has(const std::string& word, const char* key) {
  return word.find(key) != std::string::npos;
}

// The text of a TEXT or NNOTE record: after the first apostrophe (or, without one, backquote)
// up to the next one or the end of the line. 24 or more characters are cut to 22.
std::string recordText(std::string_view line) {
  const char delimiter = line.find('\'') != std::string_view::npos ? '\'' : '`';
  const size_t open = line.find(delimiter);
  if (open == std::string_view::npos) return {};
  const size_t close = line.find(delimiter, open + 1);
  // Without a closing delimiter the text runs to the end of the line, so "`AB" gives AB.
  std::string_view text =
      line.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
  if (text.size() >= static_cast<size_t>(kMaxElementText)) text = text.substr(0, 22);
  return std::string(text);
}

int viewOrOne(int view, int highest) {
  // A view outside 1..highest falls back to view 1; for example viewOrOne(7, 6) is 1.
  return view >= 1 && view <= highest ? view : 1;
}

class CdlReader {
public:
  CdlReader(DrawingIo& io, bool tool) : m_io(io), m_tool(tool) {}

  void Read(LineSource& lines) {
    ReadStop stop(m_io);
    std::string_view line;
    while (!stop() && lines.Next(line)) record(line);
    finishViews();
  }

private:
  Rgb colour(const CdlFields& f, int n) const {
    return IndexToColour(FileColourNumber(f.number(n)), m_io.background);
  }
  Rgb colourOrDefault(const CdlFields& f, int n) const {
    return f.present(n) ? colour(f, n) : kDefaultElementColour;
  }
  void make(NewElement e) { m_io.store.Make(e); }

  void record(std::string_view line) {
    // Keywords are matched as substrings of the first word and the tests are not exclusive, so one
    // word can trigger several handlers; the early returns keep SPLINE, VLINE and VPOINT from also
    // being read as LINE or POINT records.
    const std::string word = keywordPart(line);
    if (word.empty()) return;
    // In a tool drawing every line is offered to the header parser first, which acts only on words
    // holding one of its keys.
    if (m_tool) toolHeader(word, line);
    const CdlFields f(line);
    if (has(word, "VIEW") && view(f)) return;
    if (has(word, "SPLINE")) return;
    if (has(word, "VLINE")) {
      lineRecord(f, viewOrOne(FileInteger(f.number(7)), 6), 8);
      return;
    }
    if (has(word, "LINE")) lineRecord(f, 0, 7);
    if (has(word, "ARC")) arc(f);
    if (has(word, "CIRCLE")) circle(f);
    if (has(word, "VPOINT")) {
      point(f, FileInteger(f.number(4)), 5);
      return;
    }
    if (has(word, "POINT")) point(f, 0, 4);
    if (has(word, "TEXT")) text(f, line);
    if (has(word, "NNOTE")) note(f, line);
    if (has(word, "WITNESS")) witness(f);
    if (has(word, "ARROW")) arrow(f);
    if (has(word, "LEADER")) leader(f);
  }

  void toolHeader(const std::string& word, std::string_view line) {
    ToolNose& t = m_io.state.tools.Current();
    const size_t eq = line.find('=');
    // The number after the first '=' is the value, and it is 0 without an '='; for example
    // "TOOLNOSE_RADIUS=0.4" sets a radius of 0.4.
    const double value = eq == std::string_view::npos ? 0.0 : FileNumber(line.substr(eq + 1));
    if (has(word, "CENTER_X")) t.centreX = value;
    if (has(word, "CENTER_Z")) t.centreZ = value;
    if (has(word, "TOOLNOSE_RADIUS")) t.radius = value;
    if (has(word, "TOOLNOSE_ANGLE")) t.angle = value;
    if (has(word, "TOOLNOSE_WIDTH")) t.width = value;
    if (has(word, "ORIENTATION")) t.orientation = FileInteger(value);
    const size_t quote = line.find('"');
    // The name is taken only when a double quote appears after the line's first character; it runs
    // to the next quote or the end of the line and is cut to kMaxToolName characters.
    if (has(word, "$TOOL") && quote != std::string_view::npos && quote >= 1) {
      const size_t close = line.find('"', quote + 1);
      std::string_view name = line.substr(
          quote + 1, close == std::string_view::npos ? std::string_view::npos : close - quote - 1);
      t.name = std::string(name.substr(0, kMaxToolName));
    }
  }

  // A VIEW record; true when the line is done.
  bool view(const CdlFields& f) {
    const int n = FileInteger(f.number(1));
    // View numbers of 91 and above only name the top view; nothing is defined for them.
    if (n >= 91) {
      m_topView = n;
      return true;
    }
    if (n < 1) return true;  // no such view
    ViewMatrix m;
    constexpr int kOrder[9] = {0, 3, 6, 1, 4, 7, 2, 5, 8};
    // Fields 2 to 10 fill the matrix in kOrder, so fields 2, 3 and 4 go to m[0], m[3] and m[6];
    // CdlText writes the same order back.
    for (int i = 0; i < 9; ++i) m[static_cast<size_t>(kOrder[i])] = f.number(i + 2);
    // These tests only set m_topView and the flags finishViews reads; a matrix with ones at 0, 4
    // and 8 names the top view.
    if (m[0] == 1 && m[4] == 1 && m[8] == 1) {
      m_topView = n;
    } else if (m[0] == 1 && m[7] == -1 && m[5] == 1) {
      m_frontFound = true;
    } else if (!(m[0] == -1 && m[7] == 1 && m[5] == 1) && m[6] == 1 && m[1] == 1 && m[5] == 1) {
      m_sideFound = true;
    }
    // A matrix that IsZeroMatrix accepts undefines view n and ends the line.
    if (IsZeroMatrix(m)) {
      m_io.state.views.Undefine(n);
      return true;
    }
    // The mirror view stays undefined in the table; arc() converts its arcs into the top view
    // instead.
    if (IsMirrorMatrix(m)) {
      m_mirrorView = n;
      m_io.state.views.Undefine(n);
    } else {
      m_io.state.views.Define(n, m);
    }
    return false;
  }

  void lineRecord(const CdlFields& f, int view, int colourField) {
    NewElement e;
    e.type = ElementType::Line;
    // Fields 1 to 6 are the two end points, and the layer and style follow the colour field. A
    // LINE therefore uses fields 7, 8 and 9, and a VLINE, whose view is field 7, uses 8, 9 and 10.
    for (int i = 0; i < 6; ++i) e.p[static_cast<size_t>(i)] = f.number(i + 1);
    e.view = view;
    e.colour = colour(f, colourField);
    e.layer = FileInteger(f.number(colourField + 1));
    e.style = FileInteger(f.number(colourField + 2));
    make(e);
  }

  void arc(const CdlFields& f) {
    NewElement e;
    e.type = ElementType::Arc;
    for (int i = 0; i < 6; ++i) e.p[static_cast<size_t>(i)] = f.number(i + 1);
    // The test !(r > 0) also rejects a NaN radius, so an arc with no usable radius is dropped.
    if (!(e.p[3] > 0)) return;
    // An end angle within 1e-4 of zero is stored as exactly 0.
    if (std::fabs(e.p[5]) < 1e-4) e.p[5] = 0;
    e.view = FileInteger(f.number(7));
    if (!ViewTable::ValidNumber(e.view)) return;
    e.colour = colour(f, 8);
    e.layer = FileInteger(f.number(9));
    e.style = FileInteger(f.number(10));
    // A nonzero m_mirrorView means a mirror VIEW record came before this arc, so the arc is
    // converted and moved to the top view.
    if (m_mirrorView != 0 && e.view == m_mirrorView) {
      ConvertMirrorArc(m_mirrorView, e.p);
      e.view = m_topView;
    }
    make(e);
  }

  void circle(const CdlFields& f) {
    NewElement e;
    e.type = ElementType::Arc;
    for (int i = 0; i < 4; ++i) e.p[static_cast<size_t>(i)] = f.number(i + 1);
    if (!(e.p[3] > 0)) return;
    const int view = FileInteger(f.number(5));
    if (!ViewTable::ValidNumber(view)) return;
    // Only centre and radius come from fields 1 to 4. ConvertCircleByView may change them and
    // picks the stored view, and the angles are then forced to a full 0 to 360 turn.
    e.view = ConvertCircleByView(view, e.p);
    e.p[4] = 0;
    e.p[5] = 360;
    e.colour = colour(f, 6);
    e.layer = FileInteger(f.number(7));
    e.style = FileInteger(f.number(8));
    make(e);
  }

  void point(const CdlFields& f, int view, int colourField) {
    NewElement e;
    e.type = ElementType::Point;
    for (int i = 0; i < 3; ++i) e.p[static_cast<size_t>(i)] = f.number(i + 1);
    e.view = view;
    e.colour = colour(f, colourField);
    e.layer = FileInteger(f.number(colourField + 1));
    make(e);
  }

  // A TEXT or NNOTE element at the record's first two fields; `text` must outlive it (the element
  // holds a view of it until it is made).
  static NewElement textElement(const CdlFields& f, std::string_view text) {
    NewElement e;
    e.type = ElementType::Text;
    e.p[0] = f.number(1);
    e.p[1] = f.number(2);
    e.text = text;
    return e;
  }

  void text(const CdlFields& f, std::string_view line) {
    // The text is cut from the raw line because CdlFields has removed its blanks and would split
    // it at commas.
    const std::string t = recordText(line);
    NewElement e = textElement(f, t);
    // The height in field 4 is stored as hundredths: 1.25 becomes style 125, which CdlTextHeight
    // writes back as "1.25".
    e.style = FileInteger(std::round(f.number(4) * 100.0));
    e.view = viewOrOne(FileInteger(f.number(7)), 4);
    e.colour = colour(f, 8);
    e.layer = FileInteger(f.number(9));
    make(e);
  }

  void note(const CdlFields& f, std::string_view line) {
    const std::string t = recordText(line);
    NewElement e = textElement(f, t);
    // A NNOTE always goes to view 1 and layer 1 with height style 0, in the palette's white for
    // the plot background.
    e.style = 0;
    e.view = 1;
    e.layer = 1;
    e.colour = IndexToColour(kPaletteWhite, m_io.background);
    make(e);
  }

  void witness(const CdlFields& f) {
    NewElement e;
    e.type = ElementType::Witness;
    e.p = {f.number(1), f.number(2), 0, f.number(3), f.number(4), 0};
    // A witness whose two points coincide in x and y is dropped.
    if (e.p[0] == e.p[3] && e.p[1] == e.p[4]) return;
    e.view = viewOrOne(FileInteger(f.number(5)), 4);
    // An empty colour field gives kDefaultElementColour rather than the colour of index 0.
    e.colour = colourOrDefault(f, 6);
    e.layer = FileInteger(f.number(7));
    make(e);
  }

  void arrow(const CdlFields& f) {
    NewElement e;
    e.type = ElementType::Arrow;
    e.p = {f.number(1), f.number(2), f.number(3), f.number(4), 0, 0};
    // The arrow's view is the store's current view; the view the writer puts in field 5 is not
    // read.
    e.view = m_io.store.currentView();
    e.colour = colourOrDefault(f, 6);
    e.layer = FileInteger(f.number(7));
    make(e);
  }

  void leader(const CdlFields& f) {
    const Point2 start{f.number(1), f.number(2), 0};
    const Point2 end{f.number(3), f.number(4), 0};
    NewElement e;
    e.type = ElementType::Leader;
    // The leader is stored end point first, then start point, with the angle from end to start in
    // p[4]; the writer puts the start back first.
    e.p = {end.x, end.y, start.x, start.y, Angle(end, start), 0};
    e.view = viewOrOne(FileInteger(f.number(7)), 4);
    e.colour = colourOrDefault(f, 8);
    e.layer = FileInteger(f.number(9));
    make(e);
  }

  // A drawing without a front or side view gets one in view 2 (or 5), or the first free view.
  void finishViews() {
    ViewTable& views = m_io.state.views;
    if (!m_frontFound) {
      // If view 2 (or view 5 for the side) is already taken, the first undefined view receives the
      // matrix instead.
      const int n = views.defined(2) ? views.FirstUndefined() : 2;
      views.Define(n, kFrontMatrix);
    }
    if (!m_sideFound) {
      const int n = views.defined(5) ? views.FirstUndefined() : 5;
      ViewMatrix side = kSideMatrix;
      // The side view uses kSideMatrix with element 7 set to -1.
      side[7] = -1;
      views.Define(n, side);
    }
  }

  DrawingIo& m_io;
  bool m_tool;
  // The top view stays 1 when no VIEW record names another.
  int m_topView = 1;
  // 0 means no mirror view has been read.
  int m_mirrorView = 0;
  bool m_frontFound = false;
  bool m_sideFound = false;
};

}  // namespace

CdlFields::CdlFields(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && isBlank(line[i])) ++i;
  const size_t blank = line.find_first_of(" \t", i);
  // For example "LINE" alone has no fields, so every field reads as empty and every number as 0.
  if (blank == std::string_view::npos) return;  // a record without a blank has no fields
  m_rest.reserve(line.size() - blank + 1);
  for (char c : line.substr(blank))
    if (!isBlank(c)) m_rest += c;
  m_rest += ',';
  std::string_view rest(m_rest);
  size_t from = 0;
  // At most 23 fields are kept; any later ones are ignored.
  for (int n = 1; n <= 23; ++n) {
    const size_t comma = rest.find(',', from);
    if (comma == std::string_view::npos) break;
    m_fields[static_cast<size_t>(n)] = rest.substr(from, comma - from);
    m_count = n;
    from = comma + 1;
  }
}

std::string_view CdlFields::text(int n) const {
  return n >= 1 && n <= m_count ? m_fields[static_cast<size_t>(n)] : std::string_view();
}

double CdlFields::number(int n) const {
  return FileNumber(text(n));
}

void ReadCdl(DrawingIo& io, LineSource& lines, const DrawingReadOptions& options) {
  BeginDrawingRead(io, options);
  CdlReader(io, options.tool).Read(lines);
  EndDrawingRead(io, options);
  // This runs after EndDrawingRead has recomputed the extents; setting minY to the negative of
  // maxY keeps room for the mirrored half.
  if (io.mirrorLatheCad) {
    DrawingExtents box = io.store.extents();
    box.minY = -box.maxY;
    io.store.SetExtents(box);
  }
}

bool ReadCdlFile(DrawingIo& io, const std::string& path, const DrawingReadOptions& options) {
  if (!FileExists(path)) {
    io.ui.SetCommand(kFileNotFoundMessage);
    return false;
  }
  // Both checks come before ReadCdl, so on failure BeginDrawingRead never runs and the drawing is
  // untouched.
  std::FILE* file = OpenForReading(path);
  if (!file) {
    io.ui.SetPrompt(std::string(kCannotOpenCdlPrefix) + path);
    return false;
  }
  FileLineSource lines(file);
  ReadCdl(io, lines, options);
  return true;
}

}  // namespace varnek
