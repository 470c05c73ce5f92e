/*
 * Splits each G2/G3 arc block of a line range into one block per piece between the quadrant points
 * it crosses, after checking the radius against both ends. Run walks the lines; line reads each
 * one through the block interpreter on channel 1 and maps its ends and centre into the lathe
 * frame. BreakArcClass and BreakArcPieceCount decide how many pieces there are, quadrantsPassed
 * gives the cut directions and pieceText writes each piece. The channel states and shared plot
 * state are copied before the walk and put back after it, and every edit falls between one
 * BeginUndoGroup and EndUndoGroup pair.
 */
#include "engine/break_arcs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "base/text_buffer.h"
#include "engine/arc_math.h"
#include "engine/context.h"
#include "engine/engine_warning.h"
#include "engine/frame.h"
#include "engine/interpret.h"

namespace varnek {

namespace {

// Largest difference allowed between the radius from the centre words and the distance from the
// centre to an end.
constexpr double kRadiusTolerance = 0.0002;
// Keeps an exact 0.0002 mismatch from failing through rounding of the distances.
constexpr double kRounding = 1e-12;

// One exception to the plain count: an arc going from class start to class end becomes `pieces`
// blocks.
struct ClassPair {
  int start, end, pieces;
};

// The piece counts that differ from |end class - start class| + 1.
constexpr std::array<ClassPair, 21> kClockwise = {{
    {6, 1, 2}, {6, 0, 2}, {7, 2, 2}, {7, 5, 2}, {3, 2, 2}, {1, 4, 2}, {0, 3, 2},
    {7, 1, 3}, {2, 4, 3},
    {5, 0, 1}, {6, 5, 1}, {7, 6, 1}, {0, 7, 1}, {0, 4, 1}, {3, 6, 1}, {6, 2, 1},
    {7, 3, 1}, {4, 7, 1}, {1, 0, 1}, {5, 1, 1}, {2, 5, 1},
}};
// Used for any direction other than 2.
constexpr std::array<ClassPair, 21> kCounterClockwise = {{
    {0, 2, 2}, {4, 1, 2}, {1, 6, 2}, {2, 3, 2}, {3, 4, 2}, {5, 3, 2}, {6, 4, 2}, {3, 0, 2}, {1, 2, 2},
    {0, 5, 1}, {5, 6, 1}, {6, 7, 1}, {7, 0, 1}, {5, 2, 1}, {0, 1, 1}, {4, 0, 1}, {2, 6, 1},
    {1, 5, 1}, {3, 7, 1}, {7, 4, 1}, {6, 3, 1},
}};

// An arc in the lathe frame: h = Z (K), v = X (I).
struct FrameArc {
  double sh, sv, eh, ev;  // start, end
  double ch, cv;          // centre
  bool clockwise;
};

// A direction within 0.001 of a whole degree counts as that degree (360 as 0).
double snapToDegree(double degrees) {
  // Example: 89.9995 snaps to 90; 359.9996 snaps to 360 and then becomes 0, so both sides of 0
  // degrees share class 0.
  const double whole = std::round(degrees);
  if (std::fabs(degrees - whole) <= 0.001) degrees = whole;
  return degrees == 360.0 ? 0.0 : degrees;
}

// Quadrant points strictly between the start and end directions, in the order the arc passes them.
std::vector<double> quadrantsPassed(const FrameArc& a, double startAngle, double endAngle) {
  std::vector<double> out;
  if (a.clockwise) {
    double e = endAngle;
    // The end is moved below the start so that the walk downward is monotonic; start 45 and end
    // 300 give e = -60 and the single cut 0.
    if (e >= startAngle) e -= 360.0;
    double q = std::floor(startAngle / 90.0) * 90.0;
    // A start that sits on a quadrant point is not itself a cut, so the walk begins at the next
    // one.
    if (q == startAngle) q -= 90.0;
    // At most four cuts, the number reached when the end equals the start. Values may be negative,
    // such as -90; only their cosine and sine are used later.
    for (int n = 0; n < 4 && q > e; ++n, q -= 90.0) out.push_back(q);
  } else {
    double e = endAngle;
    // Counter-clockwise from 45 to 300 gives the cuts 90, 180 and 270.
    if (e <= startAngle) e += 360.0;
    double q = std::ceil(startAngle / 90.0) * 90.0;
    if (q == startAngle) q += 90.0;
    for (int n = 0; n < 4 && q < e; ++n, q += 90.0) out.push_back(q);
  }
  return out;
}

// The part of a line StripComment removes, kept to be put back.
std::string commentPart(const Context& ctx, std::string_view line) {
  // Runs from the first comment character to the last end-comment character inclusive, or to the
  // end of the line when no end character is set or none follows the start. The result is empty
  // when the line has no comment.
  const size_t s = line.find(ctx.format.commentChar);
  if (s == std::string_view::npos) return {};
  size_t e = std::string_view::npos;
  if (ctx.format.endCommentChar != '\0') e = line.rfind(ctx.format.endCommentChar);
  if (e == std::string_view::npos || e < s) return std::string(line.substr(s));
  return std::string(line.substr(s, e - s + 1));
}

class Breaker {
public:
  Breaker(Context& ctx, TextBuffer& editor) : m_ctx(ctx), m_editor(editor) {}
  void Run(int first, int last);

private:
  // Checks and splits line n; gives the number of lines it added.
  int line(int n);
  std::string pieceText(const FrameArc& a, double fromH, double fromV, double toH, double toV, bool last,
                        std::string_view block);

  Context& m_ctx;
  TextBuffer& m_editor;
};

std::string Breaker::pieceText(const FrameArc& a, double fromH, double fromV, double toH, double toV, bool last,
                               std::string_view block) {
  const Lexer& lx = m_ctx.lexer;
  // The block has already been read, so channel 1 holds its end position and its feed.
  const MachineState& m = m_ctx.engine.Machine(1);
  std::string out = a.clockwise ? "G02" : "G03";
  const double i = a.cv - fromV;
  const double k = a.ch - fromH;
  if (IsLathe(m_ctx.format)) {
    // The frame's v is a radius, so in diameter mode X is written doubled.
    const double x = DiameterMode(m_ctx.format) ? 2.0 * toV : toV;
    out += "X" + lx.FormatForLetter('X', x) + "Z" + lx.FormatForLetter('Z', toH);
    out += "I" + lx.FormatForLetter('I', i) + "K" + lx.FormatForLetter('K', k);
  } else {
    // Back from the lathe frame: Z is X, X is Y, K is I, I is J.
    out += "X" + lx.FormatForLetter('X', toH) + "Y" + lx.FormatForLetter('Y', toV);
    // Only the last piece carries the block's Z, and it does so only when the block had a Z word.
    if (last && Lexer::HasAddress('Z', block)) out += "Z" + lx.FormatForLetter('Z', m.z);
    out += "I" + lx.FormatForLetter('I', k) + "J" + lx.FormatForLetter('J', i);
  }
  // The feed is repeated on every piece whenever the block had an F word.
  if (Lexer::HasAddress('F', block)) out += "F" + lx.FormatForLetter('F', m.f);
  return out;
}

int Breaker::line(int n) {
  const std::string original(m_editor.GetLine(n));
  // The comment is taken before reading because the pieces are rebuilt from words; it goes back
  // onto the first piece only.
  const std::string comment = commentPart(m_ctx, original);
  BlockReading reading;
  // The reading only tracks positions and modes: its own syntax questions are not asked here.
  const bool suppressed = m_ctx.flags.warningsSuppressed;
  m_ctx.flags.warningsSuppressed = true;
  const bool read = ReadBlock(m_ctx, 1, original, reading);
  m_ctx.flags.warningsSuppressed = suppressed;
  if (!read) return 0;
  const MachineState& m = m_ctx.engine.Machine(1);
  // Only blocks in modal G2 or G3 are considered. A block with no axis or centre word is left
  // alone even in arc mode.
  if (!(m.g[2] || m.g[3])) return 0;
  const bool arcWords = reading.HasLetter('X') || reading.HasLetter('Y') || reading.HasLetter('Z') ||
                        reading.HasLetter('I') || reading.HasLetter('J') || reading.HasLetter('K');
  if (!arcWords) return 0;

  // Into the lathe frame (a mill's X is Z, Y is X, I is K and J is I).
  FrameArc a{};
  a.clockwise = m.g[2];
  double oh, ov;
  if (IsLathe(m_ctx.format)) {
    a.sh = m.prevZ, a.sv = m.prevX, a.eh = m.z, a.ev = m.x, oh = m.k, ov = m.i;
  } else {
    a.sh = m.prevX, a.sv = m.prevY, a.eh = m.x, a.ev = m.y, oh = m.i, ov = m.j;
  }
  // With arcType 2, subtracting the start turns the centre words into offsets from the start.
  if (m_ctx.format.arcType == 2) {
    oh -= a.sh;
    ov -= a.sv;
  }
  a.ch = a.sh + oh;
  a.cv = a.sv + ov;

  const double r = std::hypot(oh, ov);
  const double d1 = std::hypot(a.sh - a.ch, a.sv - a.cv);
  const double d2 = std::hypot(a.eh - a.ch, a.ev - a.cv);
  std::string text;
  if (r == 0.0) {
    text = "Radius=0 in\r\n";
  } else if (std::fabs(r - d1) > kRadiusTolerance + kRounding) {
    text = "Radius does not match startpoint by " + FormatPlain(r - d1) + " in\r\n";
  } else if (std::fabs(r - d2) > kRadiusTolerance + kRounding) {
    text = "Radius does not match endpoint by " + FormatPlain(r - d2) + " in\r\n";
  }
  // A failed check warns with the line text appended and leaves the line unchanged.
  if (!text.empty()) {
    text.append(original);
    EngineWarning(m_ctx, text);
    return 0;
  }

  const double startAngle = snapToDegree(Direction(a.ch, a.cv, a.sh, a.sv));
  const double endAngle = snapToDegree(Direction(a.ch, a.cv, a.eh, a.ev));
  // Example: clockwise from 45 to 300 gives classes 1 and 4, and the table entry {1, 4, 2} gives 2
  // pieces with the one cut at 0. Counter-clockwise, the same ends have no entry, so the plain
  // count is 4 pieces with cuts at 90, 180 and 270.
  const int pieces = BreakArcPieceCount(a.clockwise ? 2 : 3, BreakArcClass(startAngle), BreakArcClass(endAngle));
  if (pieces <= 1) return 0;
  std::vector<double> cuts = quadrantsPassed(a, startAngle, endAngle);
  // Cuts beyond pieces - 1 are dropped, so a block never yields more blocks than the count.
  if (static_cast<int>(cuts.size()) > pieces - 1) cuts.resize(static_cast<size_t>(pieces - 1));
  if (cuts.empty()) return 0;

  std::vector<std::string> out;
  double fromH = a.sh, fromV = a.sv;
  for (double q : cuts) {
    // Inner ends lie on the circle of radius r at exact quadrant points; the last piece ends at
    // the programmed end.
    const double toH = a.ch + r * CosDegrees(q);
    const double toV = a.cv + r * SinDegrees(q);
    out.push_back(pieceText(a, fromH, fromV, toH, toV, false, original));
    fromH = toH;
    fromV = toV;
  }
  out.push_back(pieceText(a, fromH, fromV, a.eh, a.ev, true, original));
  if (!comment.empty()) out.front() += comment;
  m_editor.SetLine(n, out.front());
  // The pieces after the first are inserted below it and push the following lines down.
  for (size_t p = 1; p < out.size(); ++p) m_editor.InsertLine(n + static_cast<int>(p), out[p]);
  return static_cast<int>(out.size()) - 1;
}

void Breaker::Run(int first, int last) {
  m_ctx.ui.SetPrompt("BREAK ARCS");
  m_ctx.flags.abort = false;
  // The reading works on a reset machine state; the plot's own state is put back afterwards.
  const std::array<MachineState, 2> machines = m_ctx.engine.machines;
  const SharedPlotState shared = m_ctx.engine.shared;
  ResetMachineState(m_ctx, 1);
  m_editor.BeginUndoGroup();
  for (int n = std::max(first, 1); n <= last && n <= m_editor.LineCount(); ++n) {
    if (m_ctx.ui.CheckEscape()) m_ctx.flags.abort = true;
    // The abort flag can also already be set when the loop reaches this check, so it is tested on
    // its own.
    if (m_ctx.flags.abort) break;
    const int added = line(n);
    n += added;
    last += added;
  }
  m_editor.EndUndoGroup();
  // The states are put back even after an abort.
  m_ctx.engine.machines = machines;
  m_ctx.engine.shared = shared;
}

}  // namespace

int BreakArcClass(double degrees) {
  degrees = snapToDegree(degrees);
  if (degrees == 0.0) return 0;
  if (degrees == 90.0) return 5;
  if (degrees == 180.0) return 6;
  if (degrees == 270.0) return 7;
  if (degrees > 0.0 && degrees < 90.0) return 1;
  if (degrees > 90.0 && degrees < 180.0) return 2;
  if (degrees > 180.0 && degrees < 270.0) return 3;
  // Every value not matched above, such as 300, is class 4.
  return 4;
}

int BreakArcPieceCount(int direction, int startClass, int endClass) {
  // Ends in the same class give one piece, so an arc whose end direction equals its start
  // direction stays one block.
  if (startClass == endClass) return 1;
  const int plain = std::abs(endClass - startClass) + 1;
  const auto& table = direction == 2 ? kClockwise : kCounterClockwise;
  for (const ClassPair& p : table) {
    if (p.start == startClass && p.end == endClass) return p.pieces;
  }
  return plain;
}

void BreakArcs(Context& ctx, TextBuffer& editor, int first, int last) {
  Breaker(ctx, editor).Run(first, last);
}

void BreakArcs(Context& ctx, TextBuffer& editor) {
  int first = editor.CaretLine();
  int last = editor.LineCount();
  // A selection spanning several lines gives its own range. A selection within one line starts at
  // that line, and no selection starts at the caret; both of those run to the last line.
  if (editor.HasSelection() && editor.SelectionFirstLine() != editor.SelectionLastLine()) {
    first = editor.SelectionFirstLine();
    last = editor.SelectionLastLine();
  } else if (editor.HasSelection()) {
    first = editor.SelectionFirstLine();
  }
  BreakArcs(ctx, editor, first, last);
}

}  // namespace varnek
