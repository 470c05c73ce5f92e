/*
 * Carries out the comment directives of a program line. RunDirective switches on the directive
 * kind. It either changes plot, format or shared modal state itself, or reads the directive's
 * arguments and passes them to the plot hooks, the engine events, the rotation, work-offset and
 * subprogram routines, or the block interpreter. Arguments come from DirectiveText, which finds
 * the keyword and cuts the text at the comment end; address letters are then read from that text.
 * Every directive stop goes through stopPlot, which respects deferred stopping.
 */
#include "engine/directives.h"

#include <string>

#include "base/evaluator.h"
#include "base/text.h"
#include "engine/context.h"
#include "engine/flow.h"
#include "engine/frame.h"
#include "engine/interpret.h"
#include "engine/rotations.h"
#include "engine/subprograms.h"
#include "files/paths.h"

namespace varnek {

namespace {

constexpr size_t npos = std::string_view::npos;

// A directive that stops the plot; inside a split line the stop comes after its last piece.
void stopPlot(Context& ctx) {
  if (ctx.plot.deferStops)
    ctx.plot.stopDeferred = true;
  else
    ctx.flags.abort = true;
}

// Reads address `letter` from the directive text. For "(TW W50)" with comment characters '(' and
// ')', the text is "W50", and the lexer reads the W value from it.
double valueAfter(Context& ctx, std::string_view line, std::string_view keyword, char letter) {
  return ctx.lexer.AddressValue(letter, DirectiveText(ctx, line, keyword), kModePlain);
}

// Keeps every other character in order, so " sub 1.nc" becomes "sub1.nc".
std::string withoutBlanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ' && c != '\t') out += c;
  return out;
}

// Every "[expression]" of the text replaced by its value in the plain number form.
std::string evaluateBrackets(std::string_view text) {
  std::string out;
  size_t from = 0;
  for (;;) {
    const size_t open = text.find('[', from);
    if (open == npos) break;
    // The scan starts on the opening bracket, so depth is 1 after it, and "[1+[2*3]]" closes only
    // at its outer bracket.
    size_t depth = 0, close = open;
    for (; close < text.size(); ++close) {
      if (text[close] == '[')
        ++depth;
      else if (text[close] == ']' && --depth == 0)
        break;
    }
    // With an unmatched '[' replacement stops; the final append copies everything from `from`
    // unchanged.
    if (close >= text.size()) break;
    std::string expression(text.substr(open + 1, close - open - 1));
    // Inner brackets become parentheses, so "[1+[2*3]]" is evaluated as "1+(2*3)".
    for (char& c : expression) {
      if (c == '[')
        c = '(';
      else if (c == ']')
        c = ')';
    }
    out.append(text.substr(from, open - from));
    // "X[2*3]Y" gives "X", then the plain form of 6, then "Y".
    out += FormatPlain(EvaluateCompact(expression).value);
    from = close + 1;
  }
  out.append(text.substr(from));
  return out;
}

// 'X', 'Y' or 'Z' to the frame axis (0 h, 1 v, 2 d); -1 for any other character.
int frameAxis(const MachineFormat& format, char c) {
  const int xyz = c == 'X' ? 0 : c == 'Y' ? 1 : c == 'Z' ? 2 : -1;
  // Letters other than X, Y and Z give -1 on any format; only lathe formats remap, so 'Z' becomes
  // 0 (h) there.
  if (xyz < 0 || !IsLathe(format)) return xyz;
  static constexpr int kLathe[3] = {1, 2, 0};  // lathe: h = Z, v = X, d = Y
  return kLathe[xyz];
}

void programOffsets(Context& ctx, std::string_view line) {
  // Variables are substituted before the addresses are read, so an offset may be given by a
  // variable.
  const std::string text = ctx.lexer.SubstituteVariables(DirectiveText(ctx, line, "TOF "));
  ModalPlotState& s = ctx.engine.shared;
  const char axes[3] = {'X', 'Y', 'Z'};
  const char centres[3] = {'I', 'J', 'K'};
  // All six values are overwritten by every TOF, whether or not their letters appear in the text.
  for (size_t i = 0; i < 3; ++i) {
    s.programOffset[i] = ctx.lexer.AddressValue(axes[i], text, kModePlain);
    s.programOffsetIJK[i] = ctx.lexer.AddressValue(centres[i], text, kModePlain);
  }
}

void viewCentre(Context& ctx, std::string_view line) {
  const std::string_view text = DirectiveText(ctx, line, "TC ");
  double h, v;
  // On a lathe, Z is horizontal and X vertical; in diameter mode an X of 40 centres the view at
  // 20.
  if (IsLathe(ctx.format)) {
    v = ctx.lexer.AddressValue('X', text, kModePlain);
    if (DiameterMode(ctx.format)) v /= 2.0;
    h = ctx.lexer.AddressValue('Z', text, kModePlain);
  } else {
    h = ctx.lexer.AddressValue('X', text, kModePlain);
    v = ctx.lexer.AddressValue('Y', text, kModePlain);
  }
  ctx.plot.hooks->SetViewCentre(ctx, h, v);
}

void swapAxes(Context& ctx, std::string_view line) {
  // The fifth and seventh characters of the comment after its start: "(TSW X,Z)".
  const std::string comment = ctx.lexer.CommentText(line);
  // Positions past the comment's end give '\0', which frameAxis maps to -1.
  const char first = comment.size() > 5 ? comment[5] : '\0';
  const char second = comment.size() > 7 ? comment[7] : '\0';
  ModalPlotState& s = ctx.engine.shared;
  const int a = frameAxis(ctx.format, first), b = frameAxis(ctx.format, second);
  // Any pair that is not two of X, Y and Z clears the swap, both in the shared state and in the
  // view.
  if (a < 0 || b < 0) {
    s.swapAxis1 = s.swapAxis2 = -1;
    ctx.plot.hooks->SwapViewAxes(ctx, '\0', '\0');
    return;
  }
  // The stored axes are frame axes (on a lathe "X,Z" stores 1 and 0), while the hooks get the
  // letters as written.
  s.swapAxis1 = a;
  s.swapAxis2 = b;
  ctx.plot.hooks->SwapViewAxes(ctx, first, second);
}

void loadDrawing(Context& ctx, std::string_view line) {
  std::string name = SlashPath(TrimRight(DirectiveText(ctx, line, "CDL ")));
  while (!name.empty() && name.front() == ' ') name.erase(0, 1);
  // A bare "part" becomes "part.cdl" in the hooks' drawing folder; a failed load only sets a
  // prompt and the plot goes on.
  if (FileExtension(name).empty()) name += ".cdl";
  if (!HasFolder(name)) name = WithTrailingSlash(ctx.plot.hooks->DrawingFolder(ctx)) + name;
  if (!ctx.plot.hooks->LoadDrawing(ctx, name)) ctx.ui.SetPrompt("CAD File Not Found");
}

void outputText(Context& ctx, std::string_view line, std::string_view keyword, bool withComment) {
  // Variables are substituted before brackets are evaluated, so a bracket may use the substituted
  // values.
  std::string text = evaluateBrackets(ctx.lexer.SubstituteVariables(DirectiveText(ctx, line, keyword)));
  if (withComment) {
    text.insert(text.begin(), ctx.format.commentChar);
    // Formats without an end comment character get only the leading one.
    if (ctx.format.endCommentChar != '\0') text += ctx.format.endCommentChar;
  }
  ctx.plot.hooks->WriteOutputText(ctx, text);
}

}  // namespace

// An occurrence right after the comment character is preferred over an earlier match in the
// block's code. Otherwise the first occurrence is used, and a missing keyword gives an empty view.
// The result points into `line` and lives only as long as its storage.
std::string_view DirectiveText(const Context& ctx, std::string_view line, std::string_view keyword) {
  size_t at = npos;
  for (size_t p = line.find(keyword); p != npos; p = line.find(keyword, p + 1)) {
    if (p > 0 && line[p - 1] == ctx.format.commentChar) {
      at = p;
      break;
    }
  }
  if (at == npos) at = line.find(keyword);
  if (at == npos) return {};
  std::string_view rest = line.substr(at + keyword.size());
  // Text is cut at the first end-comment character after the keyword; a format whose end character
  // is '\0' keeps the rest of the line.
  if (ctx.format.endCommentChar != '\0') {
    const size_t end = rest.find(ctx.format.endCommentChar);
    if (end != npos) rest = rest.substr(0, end);
  }
  return rest;
}

void RunDirective(Context& ctx, Directive directive, std::string_view line, int channel, bool turret) {
  PlotHooks& hooks = *ctx.plot.hooks;
  MachineFormat& format = ctx.format;
  switch (directive) {
    case Directive::None:
      return;
    case Directive::TRS:
      stopPlot(ctx);
      return;
    case Directive::TRX:
      RotateAboutAxis(ctx, 'X', line);
      return;
    case Directive::TRY:
      RotateAboutAxis(ctx, 'Y', line);
      return;
    case Directive::TRZ:
      RotateAboutAxis(ctx, 'Z', line);
      return;
    case Directive::TRD:
      hooks.Redraw(ctx);
      return;
    case Directive::TL:
      hooks.LoadTool(ctx, channel, ctx.lexer.CommentText(line));
      // With the stop-on-tool-load option, both TL and TM stop the plot after the hook has run.
      if (format.Use(kOptStopOnToolLoad)) stopPlot(ctx);
      return;
    case Directive::TM:
      hooks.DefineTool(ctx, channel, ctx.lexer.CommentText(line));
      if (format.Use(kOptStopOnToolLoad)) stopPlot(ctx);
      return;
    case Directive::TOF:
      programOffsets(ctx, line);
      return;
    case Directive::TIB:
      ctx.plot.animation = true;
      return;
    case Directive::TIE:
      ctx.plot.animation = false;
      return;
    case Directive::TW:
      hooks.SetViewWidth(ctx, valueAfter(ctx, line, "TW ", 'W'));
      return;
    case Directive::TC:
      viewCentre(ctx, line);
      return;
    case Directive::TSP: {
      const double p = valueAfter(ctx, line, "TSP ", 'P');
      // Speeds from 1 to 100 are truncated (P37.9 gives 37); anything else, NaN included, falls
      // back to 50.
      ctx.plot.animationSpeed = (p >= 1.0 && p <= 100.0) ? static_cast<int>(p) : 50;
      return;
    }
    case Directive::TBT:
      format.use[kOptBlockSkip] = false;
      return;
    case Directive::TBF:
      format.use[kOptBlockSkip] = true;
      return;
    case Directive::TXT:
      if (format.Use(kOptSubprograms))
        RunProgramFile(ctx, ProgramFilePath(ctx, withoutBlanks(DirectiveText(ctx, line, "TXT "))));
      return;
    case Directive::APT:
      if (ctx.engine.shared.aptOutput)
        ctx.engine.events.Send(&EngineListener::AptText, ctx, channel, DirectiveText(ctx, line, "APT "));
      return;
    case Directive::TTM:
      ctx.engine.events.Send(&EngineListener::TimeAdded, ctx, channel, valueAfter(ctx, line, "TTM ", 'M'));
      return;
    case Directive::TOR:
      // With an R value the channel's tool radius offset (added to the tool radius by cutter
      // compensation) takes it.
      if (Lexer::HasAddress('R', DirectiveText(ctx, line, "TOR ")))
        ctx.engine.shared.toolRadiusOffset[channel == 2 ? 1 : 0] = valueAfter(ctx, line, "TOR ", 'R');
      hooks.ToolRadiusOffset(ctx, ctx.lexer.CommentText(line));
      return;
    case Directive::TSW:
      swapAxes(ctx, line);
      return;
    case Directive::TG:
      RunWorkOffset(ctx, line);
      return;
    case Directive::CDL:
      loadDrawing(ctx, line);
      return;
    case Directive::TMC:
      outputText(ctx, line, "TMC ", true);
      return;
    case Directive::TMO:
      outputText(ctx, line, "TMO ", false);
      return;
    case Directive::TPC: {
      const double c = valueAfter(ctx, line, "TPC ", 'C');
      ctx.engine.shared.feedColour = PathColourNumber(static_cast<int>(c), ctx.engine.shared.feedColour);
      return;
    }
    case Directive::TAR: {
      // Only exactly 1 switches the arrows on; 0, 2 or a missing value switches them off.
      const bool on = valueAfter(ctx, line, "TAR ", 'R') == 1.0;
      ctx.plot.directionArrows = on;
      hooks.DirectionArrows(ctx, on);
      return;
    }
    case Directive::TAS:
      if (!turret) format.use[kOptSubtractSolids] = valueAfter(ctx, line, "TAS ", 'S') == 1.0;
      return;
    case Directive::TES:
      if (!turret) ctx.flags.warningsSuppressed = valueAfter(ctx, line, "TES ", 'S') == 1.0;
      return;
    case Directive::TPR:
      if (!turret && ctx.engine.cadLink.active && format.autoCadProbe)
        ctx.engine.shared.probeValue = ctx.lexer.AddressValue("TPR", line, kModePlain);
      return;
    case Directive::TS: {
      const std::string block = ctx.lexer.SubstituteVariables(DirectiveText(ctx, line, "TS "));
      // The substituted text is interpreted as an ordinary block on this channel.
      InterpretBlock(ctx, channel, block);
      return;
    }
  }
}

}  // namespace varnek
