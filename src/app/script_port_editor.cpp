// Script commands on NC editor 1: the clipboard, the gutter, the bookmarks and the file name.
#include <Qsci/qsciscintilla.h>

#include <cmath>
#include <cstdlib>

#include "app/main_window.h"
#include "app/nc_editor.h"
#include "app/script_port_handlers.h"
#include "script/script_port.h"

namespace varnek {

namespace {

// Bookmarks 1..9 are the markers 21..29 of the editor.
constexpr int kFirstBookmarkMarker = 21;

double numberOf(const ScriptCall& call, size_t k) {
  return k < call.args.size() ? std::strtod(call.args[k].c_str(), nullptr) : 0.0;
}

// MARK,n: -1 clears every bookmark; otherwise the current line loses its bookmarks and, for n
// 1..9, gets bookmark n.
void mark(NcEditor& editor, int n) {
  for (int b = 1; b <= 9; ++b) {
    const int marker = kFirstBookmarkMarker + b - 1;
    editor.markerDefine(QsciScintilla::Bookmark, marker);
    if (n == -1) {
      editor.markerDeleteAll(marker);
      continue;
    }
    int line = 0, index = 0;
    editor.getCursorPosition(&line, &index);
    editor.markerDelete(line, marker);
    if (b == n) editor.markerAdd(line, marker);
  }
}

}  // namespace

bool CallEditorCommand(TVnForm1& window, ScriptCall& call) {
  const std::string& k = call.keyword;
  NcEditor* editor = window.Editor(1);
  if (editor == nullptr) return false;
  if (k == "COPY")
    editor->copy();
  else if (k == "CUT")
    editor->cut();
  else if (k == "PASTE")
    editor->paste();
  else if (k == "DELETE")
    editor->removeSelectedText();
  else if (k == "GUTTER")
    editor->setMarginWidth(1, numberOf(call, 0) > 0 ? 16 : 0);
  else if (k == "MARK")
    mark(*editor, static_cast<int>(std::nearbyint(numberOf(call, 0))));
  else if (k == "GETNCFILENAME")
    call.args.push_back(window.ncFile());
  else if (k == "NCFILENAME")
    window.SetNcFileName(call.args.empty() ? std::string() : call.args[0]);
  else
    return false;
  return true;
}

}  // namespace varnek
