// Editor helpers and file names on arbitrary text: the colouring, the typing aids, line
// splitting, path completion, revision names and the start-up argument.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/headless_ui.h"
#include "engine/context.h"
#include "files/paths.h"
#include "files/text_file.h"
#include "ncedit/colouring.h"
#include "ncedit/typing_aids.h"
#include "prefs/preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Bytes 0–3 configure the format; the text follows them.
  if (size < 4) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 4, size - 4);
  varnek::HeadlessUi ui(varnek::WarningAnswer::Ok);
  varnek::Context ctx(ui);
  // Any byte may serve as the comment character, including zero or a letter.
  ctx.format.commentChar = static_cast<char>(data[0]);
  // An end character is set only for odd bytes, and then that byte is the end character itself.
  ctx.format.endCommentChar = (data[1] & 1) ? static_cast<char>(data[1]) : '\0';
  ctx.format.use[varnek::kOptSubprograms] = data[2] & 1;
  ctx.format.use[varnek::kOptHighlightComments] = data[2] & 2;
  for (int i = 0; i < varnek::kHighlightRuleCount; ++i) {
    // Taking the value modulo 30 rather than 26 lets some rules get '[', '\\', ']' or '^' instead
    // of a letter.
    ctx.format.highlight[static_cast<size_t>(i)].letter = static_cast<char>('A' + (data[3] + i * 7) % 30);
  }
  // The lexer is rebuilt after the format changes.
  ctx.lexer.RebuildDirectives();

  const varnek::ColouringRules rules = varnek::ColouringRulesFrom(ctx.format);
  const std::string styles = varnek::ColorNcLine(text, rules, &ctx.lexer, true);
  // Colouring must give one style per input byte, each style from 0 to 9.
  if (styles.size() != text.size()) __builtin_trap();
  for (char s : styles) {
    if (s < 0 || s > 9) __builtin_trap();
  }

  // The caret ranges from 0 to the text length, so the end position is included.
  const int caret = static_cast<int>(data[3] % (text.size() + 1));
  const varnek::EditedLine spaced = varnek::RespaceLine(text, caret);
  // Respacing must leave the caret inside the new text.
  if (spaced.caret < 0 || spaced.caret > static_cast<int>(spaced.text.size())) __builtin_trap();
  (void)varnek::MotionCodeLine(text, data[2] % 4, ctx.lexer);

  (void)varnek::SplitLines(text, data[0] & 1);
  (void)varnek::CompletePath(text, "nc", "/data/nc/");
  (void)varnek::RevisionName(text);
  (void)varnek::BackupName(text);
  (void)varnek::ParseStartupArgument(text);
  std::vector<std::string> recent = {"/a", "/b"};
  // The list starts with two entries, so adding an arbitrary name meets existing items.
  varnek::AddRecentFile(recent, text);
  return 0;
}
