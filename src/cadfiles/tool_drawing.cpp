/*
 * Turns the records of a tool drawing into the tool's nose values and drawn shape, and maps tool
 * names from programs to drawing files. ToolDrawingReader classifies each line by the keyword in
 * its first word. It adds outline segments until kMaxToolSegments is reached and gathers
 * solid-layer points and circles as the insert's silhouette; other keywords go to headerLine.
 * ParseToolDrawing stops reading as soon as the reader is full and then closes the outline with an
 * end record. ToolNameOfComment and SequenceToolName pull the name out of a "TL " comment, and
 * ToolDrawingPath turns that name into a file path.
 */
#include "cadfiles/tool_drawing.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/text.h"
#include "cadfiles/cdl_file.h"
#include "cadfiles/file_numbers.h"
#include "cadfiles/line_source.h"
#include "files/paths.h"

namespace varnek {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// The first word of a record in upper case: its keyword.
std::string keywordOf(std::string_view line) {
  // Example: "  circle 1,2" gives "CIRCLE", and "RADIUS=2" gives "RADIUS" because '=' also ends
  // the word.
  size_t i = 0;
  while (i < line.size() && isBlank(line[i])) ++i;
  size_t end = i;
  while (end < line.size() && !isBlank(line[end]) && line[end] != '=') ++end;
  return UpperText(line.substr(i, end - i));
}

// A substring test, so any keyword that contains the key matches (for example "$TOOL_NAME" matches
// "$TOOL"); the order of the tests decides which key wins.
bool has(const std::string& word, const char* key) {
  return word.find(key) != std::string::npos;
}

// The header keys of a tool drawing; true when the line was one.
bool headerLine(const std::string& word, std::string_view line, ToolNose& t) {
  const size_t eq = line.find('=');
  // The number after the first '='; a line without '=' gives 0 for every key.
  const double value = eq == std::string_view::npos ? 0.0 : FileNumber(line.substr(eq + 1));
  if (has(word, "$TOOL")) {
    const size_t quote = line.find('"');
    // The name runs from the first quote to the next one, or to the line end when there is no
    // closing quote, and is then cut to kMaxToolName. A line with no quote, or with its quote in
    // the first column, leaves the name unchanged but still counts as a header line.
    if (quote != std::string_view::npos && quote >= 1) {
      const size_t close = line.find('"', quote + 1);
      const std::string_view name = line.substr(
          quote + 1, close == std::string_view::npos ? std::string_view::npos : close - quote - 1);
      t.name = std::string(name.substr(0, kMaxToolName));
    }
    return true;
  }
  if (has(word, "CENTER_X")) {
    t.centreX = value;
  } else if (has(word, "CENTER_Z")) {
    t.centreZ = value;
  } else if (has(word, "RADIUS")) {
    t.radius = value;
  } else if (has(word, "ANGLE")) {
    t.angle = value;
  } else if (has(word, "WIDTH")) {
    t.width = value;
  } else if (has(word, "ORIENTATION")) {
    t.orientation = FileInteger(value);
  } else {
    // SYSTEM_TYPE is recognised but sets nothing.
    return has(word, "SYSTEM_TYPE");
  }
  return true;
}

class ToolDrawingReader {
public:
  ToolDrawingReader(int solidLayer, ToolDrawing& out) : m_solidLayer(solidLayer), m_out(out) {}

  void Record(std::string_view line) {
    const std::string word = keywordOf(line);
    // Blank lines and lines beginning with '=' have no keyword and are skipped.
    if (word.empty()) return;
    const CdlFields f(line);
    // Record types are tested before header keys, so a key whose name holds LINE, ARC, CIRCLE or
    // POINT is read as that record. A LINE takes fields 1 to 6 as its coordinates, field 8 as its
    // layer, and always view 1.
    if (has(word, "LINE")) {
      segment(kToolOutlineLine,
              {f.number(1), f.number(2), f.number(3), f.number(4), f.number(5), f.number(6)},
              FileInteger(f.number(8)), 1);
    } else if (has(word, "ARC")) {
      arc(f);
    } else if (has(word, "CIRCLE")) {
      circle(f);
    } else if (has(word, "POINT")) {
      point(f);
    } else {
      headerLine(word, line, m_out.nose);
    }
  }
  // Counts only records that became segments; solid-layer arcs never do.
  bool full() const { return m_out.segments >= kMaxToolSegments; }

private:
  void segment(int kind, const std::array<double, 6>& p, int layer, int view) {
    // Records after kMaxToolSegments are dropped, and ParseToolDrawing also stops reading at that
    // point.
    if (full()) return;
    ToolOutlineRecord r;
    r.kind = kind;
    r.p = p;
    r.layer = layer;
    r.view = view;
    m_out.shape.outline.push_back(r);
    ++m_out.segments;
  }
  void roundInsert(double h, double v, double radius) {
    auto& circles = m_out.shape.silhouette.circles;
    // A radius of 0 or less is ignored, and at most kMaxRoundInserts circles are kept.
    if (radius > 0.0 && static_cast<int>(circles.size()) < kMaxRoundInserts)
      circles.push_back({h, v, radius});
  }
  void arc(const CdlFields& f) {
    const int layer = FileInteger(f.number(9));
    const double start = f.number(5), end = f.number(6);
    if (layer == m_solidLayer) {
      // An arc on the solid layer is no segment; a full circle there is a round insert.
      if (std::fabs(std::fmod(end - start, 360.0)) < 1e-9) roundInsert(f.number(1), f.number(2), f.number(4));
      return;
    }
    // Field 7 is the view, and 0 is read as view 1.
    const int view = FileInteger(f.number(7));
    segment(kToolOutlineArc, {f.number(1), f.number(2), f.number(3), f.number(4), start, end}, layer,
            view == 0 ? 1 : view);
  }
  void circle(const CdlFields& f) {
    const int layer = FileInteger(f.number(7));
    // Unlike a solid-layer arc, a solid-layer circle becomes both a round insert and an outline
    // segment.
    if (layer == m_solidLayer) roundInsert(f.number(1), f.number(2), f.number(4));
    segment(kToolOutlineCircle, {f.number(1), f.number(2), f.number(3), f.number(4), 0.0, 360.0}, layer, 1);
  }
  void point(const CdlFields& f) {
    const int layer = FileInteger(f.number(5));
    if (layer == m_solidLayer) {
      auto& polygon = m_out.shape.silhouette.polygon;
      // Solid-layer points become polygon corners in file order, up to kMaxInsertCorners, and
      // every point is still a segment.
      if (static_cast<int>(polygon.size()) < kMaxInsertCorners) polygon.push_back({f.number(1), f.number(2)});
    }
    segment(kToolOutlinePoint, {f.number(1), f.number(2), f.number(3), 0.0, 0.0, 0.0}, layer, 1);
  }

  int m_solidLayer;
  ToolDrawing& m_out;
};

}  // namespace

ToolDrawing ParseToolDrawing(LineSource& lines, int solidLayer) {
  ToolDrawing out;
  ToolDrawingReader reader(solidLayer, out);
  std::string_view line;
  while (!reader.full() && lines.Next(line)) reader.Record(line);
  ToolOutlineRecord end;
  end.kind = kToolOutlineEnd;
  // The end record is not counted in `segments`, so the outline holds segments + 1 entries.
  out.shape.outline.push_back(end);
  return out;
}

bool ReadToolDrawing(const std::string& path, int solidLayer, ToolDrawing& out) {
  std::error_code ec;
  // The error-code overload keeps a nonexistent path or a directory from throwing; both give
  // false.
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  // The source owns the file and closes it when it leaves scope.
  FileLineSource lines(file);
  out = ParseToolDrawing(lines, solidLayer);
  // A read failure also gives false, although `out` already holds whatever was parsed before it.
  return !lines.failed();
}

std::string ToolDrawingPath(std::string_view name, std::string_view toolFolder) {
  std::string path = SlashPath(name);
  // Example: "tools\Boring" becomes "tools/Boring.CDL" and, because it has a folder, is not put
  // under the tool folder.
  if (FileExtension(path).empty()) path += ".CDL";
  if (!HasFolder(path)) path = WithTrailingSlash(toolFolder) + path;
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) return path;
  // Tool names are written in any case in programs and catalogues; the file's own spelling wins.
  const std::string folder(FolderPart(path));
  const std::string wanted = UpperText(FileNamePart(path));
  // A path without a folder part is searched for in the current directory. The first entry whose
  // upper-cased name matches is taken, so the directory order decides between names that differ
  // only in case. With no match, the built path is returned unchanged.
  for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder, ec)) {
    const std::string candidate = entry.path().filename().string();
    if (UpperText(candidate) == wanted) return folder + candidate;
  }
  return path;
}

std::string ToolNameOfComment(std::string_view comment, char commentChar, char endCommentChar) {
  std::string_view text = comment;
  const size_t tl = text.find("TL ");
  // Without "TL ", only one leading comment character is stripped.
  if (tl != std::string_view::npos)
    text = text.substr(tl + 3);
  else if (!text.empty() && text.front() == commentChar)
    text.remove_prefix(1);
  if (endCommentChar != '\0') {
    const size_t end = text.find(endCommentChar);
    if (end != std::string_view::npos) text = text.substr(0, end);
  }
  std::string name = SlashPath(text);
  // Example with '(' and ')': "(TL C:\tools\drill:x)" becomes "C:/tools/drill:x". The colon after
  // C is followed by '/' and kept, and the next colon cuts the name to "C:/tools/drill".
  for (size_t colon = name.find(':'); colon != std::string::npos; colon = name.find(':', colon + 1)) {
    if (colon + 1 >= name.size() || name[colon + 1] != '/') {
      name.resize(colon);
      break;
    }
  }
  size_t first = 0;
  while (first < name.size() && isBlank(name[first])) ++first;
  size_t last = name.size();
  while (last > first && isBlank(name[last - 1])) --last;
  return name.substr(first, last - first);
}

std::string SequenceToolName(std::string_view line, char commentChar, char endCommentChar) {
  // The comment character must stand right before "TL "; a "TM " line, or a "TL " without that
  // character, gives an empty name.
  const std::string directive = std::string(1, commentChar) + "TL ";
  const size_t at = line.find(directive);
  if (at == std::string_view::npos) return {};
  return ToolNameOfComment(line.substr(at), commentChar, endCommentChar);
}

}  // namespace varnek
