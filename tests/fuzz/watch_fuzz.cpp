// Feeds typed text to the watch list of the plot status window and shows every entry it made:
// the text up to the first line break is typed into the entry field (possibly several entries,
// split at ";"), the rest becomes the current line that the "$" entry shows with its variables
// replaced. The first bytes set a few variables and choose the machine type.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/headless_ui.h"
#include "engine/context.h"
#include "engine/plot_status.h"

namespace {

using namespace varnek;

constexpr size_t kHeader = 4;

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeader) return 0;
  HeadlessUi ui;
  Context ctx(ui);
  ctx.format.systemType = (data[0] & 1) != 0 ? SystemType::Lathe : SystemType::Mill;
  ctx.format.xAxisDiameter = (data[0] & 2) != 0;
  ctx.variables.SetVariable(1 + data[1] % 40, static_cast<double>(static_cast<int8_t>(data[2])) / 3.0);
  ctx.variables.SetVariable(100 + data[3] % 50, 1e300 * static_cast<double>(data[3] & 1));

  const std::string_view text(reinterpret_cast<const char*>(data + kHeader), size - kHeader);
  const size_t cut = text.find('\n');
  const std::string_view typed = text.substr(0, cut);
  ctx.plot.lastBlockText = cut == std::string_view::npos ? std::string() : std::string(text.substr(cut + 1));

  WatchList list;
  size_t from = 0;
  while (from <= typed.size()) {
    const size_t end = typed.find(';', from);
    const std::string_view piece = typed.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
    const size_t before = list.entries().size();
    const int added = list.Add(piece);
    check(added >= 0 && added <= WatchList::kMaxRange);
    check(list.entries().size() == before + static_cast<size_t>(added));
    if (end == std::string_view::npos) break;
    from = end + 1;
  }
  for (const std::string& entry : list.entries()) {
    check(entry.size() >= 2 && entry.back() == ':');
    for (int channel = 1; channel <= 2; ++channel) {
      const std::string line = WatchLine(ctx, channel, entry, "S");
      check(line.compare(0, entry.size(), entry) == 0);
    }
  }
  while (!list.entries().empty()) check(list.Delete(0));
  return 0;
}
