// Rotate NC and the copy-and-transform loop shared with Comp NC.
#include "ncedit/rotate_nc.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/compensation.h"
#include "engine/context.h"
#include "ncedit/arc_words.h"
#include "ncedit/text_run.h"

namespace varnek {

namespace {

// The words of one plane: two coordinates and the two arc centre words.
struct Plane {
  // u and v are the coordinate letters that turn; cu and cv are the arc centre letters that turn
  // with them. All four are looked up through slotIndex.
  char u, v, cu, cv;
};

// X gives Y, Z with J, K; Y gives X, Z with I, K; any other character gives the Z plane X, Y with
// I, J.
Plane planeOf(char axis) {
  if (axis == 'X') return {'Y', 'Z', 'J', 'K'};
  if (axis == 'Y') return {'X', 'Z', 'I', 'K'};
  return {'X', 'Y', 'I', 'J'};
}

// Maps X Y Z I J K to 0..5, the indices of `state` and `present`; it is only called with those six
// letters.
int slotIndex(char letter) {
  static constexpr std::string_view kLetters = "XYZIJK";
  return static_cast<int>(kLetters.find(letter));
}

// Converts the point to radius and direction about (cu, cv), adds the angle in radians, and
// converts back. Example: (10, 0) about (0, 0) at 90 degrees gives radius 10, t = pi/2, so outU ≈
// 6E-16, cleaned to 0, and outV = 10. A zero angle returns the input untouched.
void rotatePoint(double u, double v, double cu, double cv, double degrees, double& outU, double& outV) {
  if (degrees == 0.0) {
    outU = u;
    outV = v;
    return;
  }
  const double radius = std::hypot(u - cu, v - cv);
  const double direction = std::atan2(v - cv, u - cu);
  const double t = direction + degrees * std::numbers::pi / 180.0;
  // Rounding noise of the turn (cos 90 degrees is 6E-17) would be written as "0." or "-0.".
  auto clean = [](double value) { return std::fabs(value) < 1e-9 ? 0.0 : value; };
  outU = clean(cu + radius * std::cos(t));
  outV = clean(cv + radius * std::sin(t));
}

// Writes `value` as the word of `letter`: in place of the value of its first word, or appended.
void writeWord(std::string& code, char letter, double value, Lexer& lexer) {
  // A missing letter is appended to the end of the code; RotateLines adds the comment back
  // afterwards. Otherwise the Spaced run after the letter is replaced, trailing blank included: "X
  // 1.5 Y2" becomes "X" + text + "Y2".
  const std::string text = lexer.FormatForLetter(letter, value);
  const size_t at = code.find(letter);
  if (at == std::string::npos) {
    code.push_back(letter);
    code += text;
    return;
  }
  const size_t end = ValueRunEnd(code, at + 1, ValueChars::Spaced);
  code.replace(at + 1, end - at - 1, text);
}

}  // namespace

void RotateLines(Context& ctx, int slot, int first, int last, const RotateOptions& o) {
  TextRun run(ctx, slot);
  const MachineFormat& f = ctx.format;
  const Plane p = planeOf(o.axis);
  // For 'Z' the centre is (centreX, centreY), for 'X' it is (centreY, centreZ), and for 'Y' it is
  // (centreX, centreZ).
  const double cu = o.axis == 'X' ? o.centreY : o.centreX;
  const double cv = o.axis == 'Z' ? o.centreY : o.centreZ;
  // Values carry over from line to line, so a line holding only X still turns with the Y of an
  // earlier line. Each line is read before it is rewritten.
  std::array<double, 6> state{};  // X Y Z I J K as last seen, unrotated
  ModalG modal;
  run.SetRange({first, last});
  run.ForEachSplitLine([&](int n, std::string_view) {
    std::string& code = run.split.code;
    // Code that still holds a comment character (a second comment) is never read, so that line
    // stays as it was.
    bool readable = code.find(f.commentChar) == std::string::npos;
    // Only lines holding a G update the modal state; modal.arc() below decides whether the centre
    // words are turned.
    if (code.find('G') != std::string::npos) TrackModalG(code, ctx.lexer, modal);
    std::array<bool, 6> present{};
    for (char letter : {'X', 'Y', 'Z', 'I', 'J', 'K'}) {
      const int i = slotIndex(letter);
      const size_t at = code.find(letter);
      present[i] = at != std::string::npos;
      if (!readable || !present[i]) continue;
      const size_t end = ValueRunEnd(code, at + 1, ValueChars::Spaced);
      // A value that cannot be read turns `readable` off, so the line is left as it was. Later
      // letters of that line still record whether they are present.
      readable =
          ReadLetterValue(ctx.lexer, letter, std::string_view(code).substr(at + 1, end - at - 1), state[i]);
    }
    const bool arc = modal.arc();
    // Centre offsets do not carry over between arc lines; any centre word missing from this line
    // counts as 0.
    if (arc)
      for (int i = 3; i < 6; ++i)
        if (!present[i]) state[i] = 0.0;
    // Only lines holding at least one word of the plane are rewritten. A line holding only Z is
    // left alone by a Z rotation.
    const bool takesPart = present[slotIndex(p.u)] || present[slotIndex(p.v)] || present[slotIndex(p.cu)] ||
                           present[slotIndex(p.cv)];
    if (readable && takesPart) {
      double u = 0, v = 0;
      // Both plane coordinates are written, even when the line held only one; the other comes from
      // `state`.
      rotatePoint(state[slotIndex(p.u)], state[slotIndex(p.v)], cu, cv, o.angle, u, v);
      writeWord(code, p.u, u, ctx.lexer);
      writeWord(code, p.v, v, ctx.lexer);
      if (arc) {
        double i = 0, j = 0;
        // Centre words are offsets from the arc start, so they turn about 0 rather than about the
        // centre.
        rotatePoint(state[slotIndex(p.cu)], state[slotIndex(p.cv)], 0, 0, o.angle, i, j);
        const bool withR = code.find('R') != std::string::npos;
        // With R on the line, only the centre words already there are rewritten; without R, both
        // are written, and a missing one is appended.
        if (!withR || present[slotIndex(p.cu)]) writeWord(code, p.cu, i, ctx.lexer);
        if (!withR || present[slotIndex(p.cv)]) writeWord(code, p.cv, j, ctx.lexer);
      }
      code += run.split.comment;
      run.Replace(n, code);
    }
  });
}

void CopyAndTransform(Context& ctx, int slot, int times, bool leaveOriginal,
                      const BlockTransform& transform) {
  TextBuffer* buffer = ctx.editors.Slot(slot);
  // A missing editor or a negative count returns before any undo group is opened.
  if (buffer == nullptr || times < 0) return;
  buffer->BeginUndoGroup();
  if (times == 0) {
    const LineRange range = ctx.editors.WorkRange(slot);
    transform(range.first, range.last);
  } else if (buffer->HasSelection()) {
    int first = buffer->SelectionFirstLine();
    int last = buffer->SelectionLastLine();
    const int size = last - first + 1;
    // The abort flag is checked only between copies, so an Escape during one pass stops the copies
    // after it.
    for (int k = 0; k < times && !ctx.flags.abort; ++k) {
      // Each copy is taken from the block just transformed, so the turns add up. Example:
      // selection 3..5, times 2, leaveOriginal: pass one copies to 6..8 and turns it once; pass
      // two copies 6..8 to 9..11 and turns it again.
      if (leaveOriginal || k > 0) {
        std::vector<std::string> block;
        block.reserve(static_cast<size_t>(size));
        for (int n = first; n <= last; ++n) block.emplace_back(buffer->GetLine(n));
        for (int i = 0; i < size; ++i) buffer->InsertLine(last + 1 + i, block[static_cast<size_t>(i)]);
        first = last + 1;
        last = first + size - 1;
      }
      // Each block is selected before it is transformed, and the last block stays selected at the
      // end.
      ctx.editors.SelectLines(slot, first, last);
      transform(first, last);
    }
    ctx.editors.SelectLines(slot, first, last);
  }
  buffer->EndUndoGroup();
}

void RotateNc(Context& ctx, int slot, const RotateOptions& options, int times, bool leaveOriginal) {
  ctx.ui.SetPrompt("Rotate NC");
  // Cleared here because CopyAndTransform reads the flag before any TextRun clears it.
  ctx.flags.abort = false;
  CopyAndTransform(ctx, slot, times, leaveOriginal,
                   [&](int first, int last) { RotateLines(ctx, slot, first, last, options); });
  ctx.ui.ClearPrompt();
}

void CompNc(Context& ctx, int slot, int side, double offset, int times, bool leaveOriginal) {
  ctx.ui.SetCommand("COMP NC");
  ctx.flags.abort = false;
  // CompensateNcText takes no slot, so the current NC editor is switched to `slot` for the run and
  // restored afterwards.
  const int walked = ctx.editors.currentNcEditor();
  ctx.editors.SetCurrentNcEditor(slot);
  CopyAndTransform(ctx, slot, times, leaveOriginal,
                   [&](int first, int last) { CompensateNcText(ctx, first, last, side, offset); });
  ctx.editors.SetCurrentNcEditor(walked);
  ctx.ui.ClearCommand();
}

}  // namespace varnek
