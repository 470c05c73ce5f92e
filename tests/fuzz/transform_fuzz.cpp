// The NC text transformations on random program text with a random operation and arguments.
// Besides not crashing, each run must be taken back whole by one undo, and Compare must line
// the two editors up.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/headless_ui.h"
#include "base/memory_text_buffer.h"
#include "engine/context.h"
#include "fuzz_values.h"
#include "ncedit/address_ops.h"
#include "ncedit/compare.h"
#include "ncedit/find_replace.h"
#include "ncedit/order_nc.h"
#include "ncedit/reformat.h"
#include "ncedit/renumber.h"
#include "ncedit/rotate_nc.h"
#include "ncedit/tidy.h"

namespace {

using namespace varnek;

// Any byte maps to a capital letter from 'A' to 'Z'.
char letterOf(uint8_t b) {
  return static_cast<char>('A' + b % 26);
}

// `a` points at input bytes 1–3; value comes from a[1]. Every case works on editor slot 1, except
// the last, which compares both editors.
void transform(Context& ctx, uint8_t op, const uint8_t* a) {
  const double value = fuzz::VariableValue(a[1]);
  switch (op % 18) {
    case 0: {
      const char address = letterOf(a[0]);
      // The first number runs from -5 to 254995 and the second from -100 to 155; three bits of
      // a[2] give the flags.
      Renumber(ctx, 1,
               {static_cast<int>(a[1]) * 1000 - 5, static_cast<int>(a[2]) - 100,
                std::string_view(&address, 1), (a[2] & 1) != 0, (a[2] & 2) != 0, (a[2] & 4) != 0});
      break;
    }
    case 1:
      Scale(ctx, 1, letterOf(a[0]), value);
      break;
    case 2:
      Shift(ctx, 1, letterOf(a[0]), value);
      break;
    case 3: {
      // For example, a[0]=23 and a[2]=1 give "X>1.5".
      const std::string find = std::string(1, letterOf(a[0])) + "<>*"[a[2] % 3] + "1.5";
      ChangeValueRule rule;
      // ChangeValue runs only when the rule parses.
      if (ParseChangeValue(find, "X-2", rule)) ChangeValue(ctx, 1, rule);
      break;
    }
    case 4:
      // Odd bytes pass '(' instead of a letter.
      RemoveAddress(ctx, 1, a[0] & 1 ? '(' : letterOf(a[0]));
      break;
    case 5:
      SwitchAddress(ctx, 1, letterOf(a[0]), letterOf(a[1]), a[2] & 1, a[2] & 2);
      break;
    case 6:
      // Each axis is picked on its own, so two or all three may be the same.
      SwitchAxis(ctx, 1, {"XYZ"[a[0] % 3], "YZX"[a[1] % 3], "ZXY"[a[2] % 3], true, false, true});
      break;
    case 7:
      AddSpaces(ctx, 1);
      break;
    case 8:
      RemoveSpaces(ctx, 1);
      break;
    case 9:
      RemoveBlankLines(ctx, 1);
      break;
    case 10:
      a[0] & 1 ? Comment(ctx, 1) : Uncomment(ctx, 1);
      break;
    case 11:
      ReverseLines(ctx, 1);
      break;
    case 12:
      RemoveTime(ctx, 1);
      break;
    case 13: {
      FindState s;
      s.text = std::string(1, letterOf(a[0]));
      // The CRLF replacement can split a line into two.
      s.replacement = a[1] & 1 ? "Q\r\nR" : "XX";
      s.includeComments = a[2] & 1;
      ReplaceAll(ctx, 1, s);
      break;
    }
    case 14:
      RotateNc(ctx, 1, {"XYZ"[a[0] % 3], 1, 2, 3, value}, a[2] % 3, a[2] & 4);
      break;
    case 15:
      OrderNc(ctx, 1, {"GXYZ", "XYZF", (a[0] & 1) != 0, (a[0] & 2) != 0});
      break;
    case 16: {
      ReformatTarget target;
      // The arc type is 1 or 2.
      target.arcType = 1 + (a[0] & 1);
      target.xAxisDiameter = a[0] & 2;
      // The R <-> centre words change: either machine may write R.
      target.arcOutputR = a[0] & 4;
      target.changeArcWords = a[0] & 8;
      ctx.format.use[kOptArcR] = a[0] & 16;
      // One letter's second format gets leading zeros.
      ctx.format.letters2[static_cast<size_t>(a[1] % 26)].leadingZeros = true;
      Reformat(ctx, 1, target);
      break;
    }
    default: {
      CompareResult result;
      std::vector<std::pair<int, LineMark>> marks;
      // A successful compare must leave both editors with the same line count.
      if (CompareFiles(ctx, result, marks) && ctx.editors.LineCount(1) != ctx.editors.LineCount(2))
        __builtin_trap();
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 6, size - 6);
  // Odd bytes answer warnings with Cancel.
  HeadlessUi ui(data[5] & 1 ? WarningAnswer::Cancel : WarningAnswer::Ok);
  Context ctx(ui);
  ctx.format.systemType = data[5] & 2 ? SystemType::Mill : SystemType::Lathe;
  ctx.format.endCommentChar = data[5] & 4 ? ')' : '\0';
  ctx.format.use[kOptCheckSyntax] = data[5] & 8;
  ctx.format.useSyntax[kWarnBadValue] = true;
  ctx.format.letters1[static_cast<size_t>(data[4] % 26)].decimalPoint = false;
  // One letter loses its decimal point, and then both format sets are made the same.
  ctx.format.letters2 = ctx.format.letters1;
  // The first half goes into slot 1 and is transformed; the second half goes into slot 2 and
  // serves the compare.
  MemoryTextBuffer one(text.substr(0, text.size() / 2));
  MemoryTextBuffer two(text.substr(text.size() / 2));
  ctx.editors.SetSlot(1, &one);
  ctx.editors.SetSlot(2, &two);
  if (one.LineCount() > 0) {
    // a and b are line numbers from 1 to the line count; bit 4 selects the lines between them,
    // otherwise the caret goes to line a.
    const int a = 1 + data[4] % one.LineCount();
    const int b = 1 + data[3] % one.LineCount();
    if (data[5] & 16)
      ctx.editors.SelectLines(1, std::min(a, b), std::max(a, b));
    else
      one.SetCaret(a, 0);
  }
  // With bit 5 set, the UI gets PressEscapeAfter with a count from 0 to 7, and the undo check
  // below must still hold.
  if (data[5] & 32) ui.PressEscapeAfter(data[4] % 8);
  const std::string before = one.Text();
  transform(ctx, data[0], data + 1);
  // The compare case (17) is left out of the undo check. For the rest, one undo must restore the
  // text and leave nothing else to undo, so each run is a single undo step.
  if (data[0] % 18 != 17 && one.CanUndo()) {
    one.Undo();
    if (one.Text() != before || one.CanUndo()) __builtin_trap();  // one undo step restores the run
  }
  return 0;
}
