#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnek {

class TextBuffer;
class Ui;

// The catalogue of tool drawings, "tools.txt" in the tool folder: categories, each with its
// tools. A category line starts with a non-blank character: name, comma, picture number. A tool
// line starts with blanks: description, comma, orientation, comma, file name.
inline constexpr size_t kMaxCategoryName = 29;

struct CatalogueTool {
  std::string description;
  int orientation = 0;  // 1 to 12; 0 none
  std::string file;
};

struct CatalogueCategory {
  std::string name;  // at most 29 characters
  int picture = 0;   // 13 to 19 (the New Category choice); 0 none
  std::vector<CatalogueTool> tools;
};

struct ToolCatalogue {
  std::vector<CatalogueCategory> categories;
  bool changed = false;  // maintained since it was read: OK rewrites the file

  // Maintenance; each marks the catalogue changed and gives false when the index names nothing.
  bool AddCategory(std::string_view name, int picture);
  bool RemoveCategory(size_t category);
  bool AddTool(size_t category, const CatalogueTool& tool);
  bool UpdateTool(size_t category, size_t tool, const CatalogueTool& value);
  bool RemoveTool(size_t category, size_t tool);
};

// The catalogue of the text (lines ended by CR LF, LF or CR). A tool line before the first
// category goes into a category without a name, so that rewriting the file keeps it.
ToolCatalogue ParseToolCatalogue(std::string_view text);
// The text of the catalogue: category lines name "," picture; tool lines one blank, description
// "," orientation "," file name; each line ended by CR LF.
std::string ToolCatalogueText(const ToolCatalogue& catalogue);

// Reads the catalogue file; a missing or unreadable file gives an empty catalogue (and false).
bool ReadToolCatalogue(const std::string& path, ToolCatalogue& catalogue);
// Writes it (never half: a temporary file is renamed over it); "File Error; " and the path in the
// Prompt field and false when it cannot be written. The catalogue is then unchanged.
bool WriteToolCatalogue(const std::string& path, ToolCatalogue& catalogue, Ui& ui);

// The tool-change comment of a tool file: comment start, "TL ", the name, comment end.
std::string ToolChangeComment(std::string_view file, char commentChar, char endCommentChar);
// "Insert to Editor": the text goes into the caret line when that line is empty, else as a new
// line after it. Returns the line that holds it (1-based).
int InsertToolComment(TextBuffer& buffer, int caretLine, const std::string& text);

// Copies the shipped catalogue and tool drawings into the user's tool folder when that folder has
// no catalogue yet (first start). Files already there are kept. False when nothing was copied.
bool SeedToolFolder(const std::string& toolFolder, const std::string& shippedTools,
                    std::string_view catalogueName);

}  // namespace varnek
