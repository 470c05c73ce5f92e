/*
 * Reads, edits and writes the tool catalogue as lines of text, and places tool-change comments
 * into an editor buffer. ParseToolCatalogue sorts each line by its first character and splits it
 * at commas into categories and tools. ToolCatalogueText writes the same layout back, so a parsed
 * catalogue round-trips through WriteToolCatalogue. The maintenance methods edit the category
 * vector by index and set `changed`, which only a successful write clears. SeedToolFolder copies
 * the shipped files into the user's folder on first start.
 */
#include "cadfiles/tool_catalogue.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "base/text.h"
#include "base/text_buffer.h"
#include "base/ui.h"
#include "cadfiles/file_numbers.h"
#include "cadfiles/line_source.h"
#include "files/paths.h"
#include "files/text_file.h"

namespace varnek {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Blanks around a field are dropped before conversion, so " 3" and "3 " give the same number.
int wholeNumber(std::string_view text) {
  return FileInteger(FileNumber(trimmed(text)));
}

// Longer names are cut to kMaxCategoryName characters; shorter ones are kept whole.
std::string categoryName(std::string_view name) {
  return std::string(name.substr(0, kMaxCategoryName));
}

// Splits at the first comma: the text before it, and the rest after it (empty when none).
std::string_view takeField(std::string_view& text) {
  const size_t comma = text.find(',');
  const std::string_view field = text.substr(0, comma);
  // Example: "Rough,3,a.cdl" gives "Rough" and leaves "3,a.cdl"; with no comma the whole text is
  // the field and the rest is empty.
  text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
  return field;
}

}  // namespace

bool ToolCatalogue::AddCategory(std::string_view name, int picture) {
  // Always true, since there is no index to check; the name is trimmed first, so it cannot begin
  // with a blank that the parser would read back as a tool line.
  categories.push_back({categoryName(trimmed(name)), picture, {}});
  changed = true;
  return true;
}

bool ToolCatalogue::RemoveCategory(size_t category) {
  if (category >= categories.size()) return false;
  categories.erase(categories.begin() + static_cast<std::ptrdiff_t>(category));
  changed = true;
  return true;
}

bool ToolCatalogue::AddTool(size_t category, const CatalogueTool& tool) {
  if (category >= categories.size()) return false;
  categories[category].tools.push_back(tool);
  changed = true;
  return true;
}

bool ToolCatalogue::UpdateTool(size_t category, size_t tool, const CatalogueTool& value) {
  if (category >= categories.size() || tool >= categories[category].tools.size()) return false;
  categories[category].tools[tool] = value;
  changed = true;
  return true;
}

bool ToolCatalogue::RemoveTool(size_t category, size_t tool) {
  if (category >= categories.size() || tool >= categories[category].tools.size()) return false;
  auto& tools = categories[category].tools;
  tools.erase(tools.begin() + static_cast<std::ptrdiff_t>(tool));
  changed = true;
  return true;
}

ToolCatalogue ParseToolCatalogue(std::string_view text) {
  ToolCatalogue catalogue;
  TextLineSource lines(text);
  std::string_view line;
  while (lines.Next(line)) {
    if (trimmed(line).empty()) continue;
    // A category line keeps its name as written before the first comma, and the picture comes from
    // everything after it.
    if (!isBlank(line.front())) {
      std::string_view rest = line;
      const std::string_view name = takeField(rest);
      catalogue.categories.push_back({categoryName(name), wholeNumber(rest), {}});
      continue;
    }
    // Example "  Rough, 3, rough.cdl": description "Rough", orientation from " 3", file
    // "rough.cdl"; any further commas stay in the file name.
    std::string_view rest = trimmed(line);
    CatalogueTool tool;
    tool.description = std::string(takeField(rest));
    tool.orientation = wholeNumber(takeField(rest));
    tool.file = std::string(trimmed(rest));
    // The unnamed category writes back as a line starting with ",", which is read again as a
    // category, so its tools survive.
    if (catalogue.categories.empty()) catalogue.categories.push_back({});
    catalogue.categories.back().tools.push_back(std::move(tool));
  }
  return catalogue;
}

std::string ToolCatalogueText(const ToolCatalogue& catalogue) {
  std::string out;
  for (const CatalogueCategory& c : catalogue.categories) {
    out += c.name + "," + std::to_string(c.picture) + "\r\n";
    for (const CatalogueTool& t : c.tools)
      out += " " + t.description + "," + std::to_string(t.orientation) + "," + t.file + "\r\n";
  }
  return out;
}

bool ReadToolCatalogue(const std::string& path, ToolCatalogue& catalogue) {
  std::string bytes, error;
  // Cleared first, so every false return leaves an empty catalogue.
  catalogue = {};
  if (!FileExists(path) || !ReadFileBytes(path, bytes, error)) return false;
  catalogue = ParseToolCatalogue(bytes);
  return true;
}

bool WriteToolCatalogue(const std::string& path, ToolCatalogue& catalogue, Ui& ui) {
  std::string error;
  if (!WriteFileAtomic(path, ToolCatalogueText(catalogue), error)) {
    ui.SetPrompt("File Error; " + path);
    return false;
  }
  // Only a successful write clears the flag; after a failure the catalogue stays marked changed.
  catalogue.changed = false;
  return true;
}

std::string ToolChangeComment(std::string_view file, char commentChar, char endCommentChar) {
  std::string text(1, commentChar);
  text += "TL ";
  text += trimmed(file);
  // A '\0' end character means the format has no comment closer; with '(' and ')', " drill.cdl "
  // gives "(TL drill.cdl)".
  if (endCommentChar != '\0') text += endCommentChar;
  return text;
}

int InsertToolComment(TextBuffer& buffer, int caretLine, const std::string& text) {
  const int count = buffer.LineCount();
  int line = std::max(1, caretLine);
  if (line <= count && !trimmed(buffer.GetLine(line)).empty()) {
    buffer.InsertLine(++line, text);
  } else if (line <= count) {
    buffer.SetLine(line, text);
  } else {
    line = count + 1;
    buffer.InsertLine(line, text);
  }
  return line;
}

bool SeedToolFolder(const std::string& toolFolder, const std::string& shippedTools,
                    std::string_view catalogueName) {
  namespace fs = std::filesystem;
  const std::string folder = WithTrailingSlash(toolFolder);
  // An empty folder name, or a catalogue already present, means nothing is seeded.
  if (folder.empty() || FileExists(folder + std::string(catalogueName))) return false;
  // Every filesystem call takes this error code, so failures give false results or an empty loop
  // rather than exceptions.
  std::error_code ec;
  if (!fs::is_directory(shippedTools, ec)) return false;
  fs::create_directories(folder, ec);
  bool copied = false;
  for (const auto& entry : fs::directory_iterator(shippedTools, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const fs::path target = fs::path(folder) / entry.path().filename();
    if (fs::exists(target, ec)) continue;
    if (fs::copy_file(entry.path(), target, ec)) {
      // Owner read and write are added to the copy's permissions, and the other bits are left as
      // copied.
      fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
      copied = true;
    }
  }
  // True when at least one file was copied; files skipped because they already exist do not count.
  return copied;
}

}  // namespace varnek
