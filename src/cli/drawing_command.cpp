// varnek-cli drawing: a drawing file loaded into the element store, listed, saved or drawn.
#include <cstdio>
#include <string>
#include <vector>

#include "base/headless_ui.h"
#include "base/ini_file.h"
#include "base/text.h"
#include "cadfiles/drawing_files.h"
#include "cli/commands.h"
#include "cli/program_options.h"
#include "cadfiles/drawing_context.h"
#include "view/plot_export.h"

namespace varnek::cli {

namespace {

// The drawing command's own options, filled by drawingOption; an empty save or png means that
// output is skipped, and the defaults give an 800x600 picture in view 1 (top, as ViewByName
// numbers it).
struct DrawingOptions {
  bool list = false;
  std::string save;
  std::string png;
  int width = 800;
  int height = 600;
  int view = 1;
};

// Returns 2, the usage exit status, so a caller can return its result directly after the message
// and usage text reach stderr.
int usageError(const char* what) {
  std::fprintf(stderr, "varnek-cli drawing: %s\n", what);
  std::fputs(
      "usage: varnek-cli drawing FILE [--machine FILE|mill|lathe|edm] [--set KEY=VALUE]... [--list]\n"
      "                          [--save OUT] [--png FILE [--size WxH] [--view top|front|right|user]]\n",
      stderr);
  return 2;
}

// Returns 0 when it took the option (NextValue has moved i onto its value), -1 for an option it
// does not know so ParseProgramArgs reports "unknown option", or 2 from usageError; --list alone
// takes no value.
int drawingOption(const std::vector<std::string>& args, size_t& i, DrawingOptions& o) {
  const std::string& a = args[i];
  std::string v;
  if (a == "--list") {
    o.list = true;
  } else if (a == "--save") {
    if (!NextValue(args, i, o.save) || o.save.empty()) return usageError("--save needs a file name");
  } else if (a == "--png") {
    if (!NextValue(args, i, o.png) || o.png.empty()) return usageError("--png needs a file name");
  } else if (a == "--size") {
    if (!NextValue(args, i, v) || !ParsePictureSize(v, o.width, o.height))
      return usageError("--size takes WxH");
  } else if (a == "--view") {
    // ViewByName gives 0 for any name it does not know, so 0 marks a bad view.
    if (!NextValue(args, i, v) || ViewByName(v) == 0)
      return usageError("--view takes top, front, right or user");
    o.view = ViewByName(v);
  } else {
    return -1;
  }
  return 0;
}

// Each number gets one leading space, so elementLine's head is followed by " p0 p1 ...".
void appendNumber(std::string& out, double v) {
  out += ' ';
  out += FormatPlain(v);
}

// "<slot> <type> <layer> <rrggbb> <view> <style> <p1> .. <p6>"; a TEXT has its text in double
// quotes in place of p3..p6.
std::string elementLine(int slot, const CadElement& e) {
  // snprintf truncates to the buffer's size rather than writing past it.
  char head[96];
  std::snprintf(head, sizeof head, "%d %d %d %02x%02x%02x %d %d", slot, static_cast<int>(e.type), e.layer,
                RedOf(e.colour), GreenOf(e.colour), BlueOf(e.colour), e.view, e.style);
  std::string out = head;
  appendNumber(out, e.p[0]);
  appendNumber(out, e.p[1]);
  // A TEXT keeps only p0 and p1 as numbers and ends with its text in double quotes.
  if (e.type == ElementType::Text) {
    out += " \"";
    out += e.text();
    out += '"';
  } else {
    for (size_t i = 2; i < 6; ++i) appendNumber(out, e.p[i]);
  }
  return out;
}

// Counts only live elements; the extents follow only when at least one is live, so an empty store
// prints "elements 0" and three live elements print "elements 3" and five numbers.
std::string summary(const ElementStore& store) {
  int live = 0;
  store.ForEach([&](int, const CadElement& e) { live += e.live() ? 1 : 0; });
  std::string out = "elements " + std::to_string(live);
  if (live > 0) {
    const DrawingExtents& x = store.extents();
    for (double v : {x.minX, x.minY, x.maxX, x.maxY, x.maxZ}) appendNumber(out, v);
  }
  return out;
}

}  // namespace

int RunDrawing(const std::vector<std::string>& args) {
  ProgramOptions po;
  DrawingOptions o;
  if (int status = ParseProgramArgs(args, po, usageError, [&o](const std::vector<std::string>& a, size_t& i) {
        return drawingOption(a, i, o);
      }))
    return status;
  IniFile ini;
  if (int status = LoadMachineFile("drawing", po, ini)) return status;

  HeadlessUi ui(WarningAnswer::Ok);
  ui.SetEcho(true);
  Context ctx(ui);
  ApplyMachine(ctx, ini);
  DrawingIo io = DrawingIoFor(ctx);
  // A drawing that cannot be loaded is exit 1, not 2, since the usage itself was right.
  if (!LoadDrawing(io, po.program, false)) {
    // The reader's own message: "File Not Found" in the Command field, the others in the Prompt.
    const std::string& why = ui.prompt().empty() ? ui.command() : ui.prompt();
    std::fprintf(stderr, "varnek-cli drawing: %s\n", why.c_str());
    return 1;
  }
  // The summary is always printed first, even with --save or --png; --list adds one line per live
  // element in ForEach's slot order.
  std::string out = summary(ctx.elements) + "\n";
  if (o.list) {
    ctx.elements.ForEach([&](int slot, const CadElement& e) {
      if (e.live()) out += elementLine(slot, e) + "\n";
    });
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  // Standard output is written before saving, so a failed save still leaves the listing printed,
  // and it returns before the picture is tried.
  if (!o.save.empty() && !SaveDrawing(io, o.save)) {
    std::fprintf(stderr, "varnek-cli drawing: cannot write %s\n", o.save.c_str());
    return 1;
  }
  if (!o.png.empty() && !WritePlotPicture(ctx, o.png, o.width, o.height, o.view)) {
    std::fprintf(stderr, "varnek-cli drawing: cannot write %s\n", o.png.c_str());
    return 1;
  }
  return 0;
}

}  // namespace varnek::cli
