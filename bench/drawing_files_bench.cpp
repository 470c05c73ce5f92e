// Drawing files: a DXF of 100,000 entities (lines, arcs, circles, points and a few bulged
// polylines) read into the element store up to the store-full stop, the same file parsed whole
// without a store, and a full store (4999 elements) written as CDL, DXF and IGES.
#include <benchmark/benchmark.h>

#include <string>

#include "base/headless_ui.h"
#include "cadfiles/cdl_file.h"
#include "cadfiles/dxf_file.h"
#include "cadfiles/iges_file.h"

namespace {

using namespace varnek;

// One DXF group as two lines, each ended by CR LF, code first and value second: pair(0, "LINE")
// gives 0, CR LF, LINE, CR LF.
std::string pair(int code, const std::string& value) {
  return std::to_string(code) + "\r\n" + value + "\r\n";
}

// 100,000 entities in an ENTITIES section, each entity with its layer and colour.
const std::string& largeDxf() {
  // The text is built on the first call and kept for the life of the process, so the 100,000
  // entities are made once, outside every timed loop, and all three benchmarks share them.
  static const std::string text = [] {
    std::string t = pair(0, "SECTION") + pair(2, "ENTITIES");
    for (int i = 0; i < 100000; ++i) {
      // Entities fill a grid of 400 columns spaced 0.25 apart, and std::to_string writes six
      // decimals, so i = 401 gives both x and y as "0.250000".
      const std::string x = std::to_string((i % 400) * 0.25), y = std::to_string((i / 400) * 0.25);
      const std::string layer = std::to_string(1 + i % 20);
      switch (i % 5) {
        case 0:
        case 1:
          // The end point appends a digit to the start strings, so "0.250000" becomes "0.2500001";
          // only lines and arcs carry a colour group 62.
          t += pair(0, "LINE") + pair(8, layer) + pair(10, x) + pair(20, y) + pair(30, "0.0") +
               pair(11, x + "1") + pair(21, y + "2") + pair(31, "0.0") + pair(62, "3");
          break;
        case 2:
          t += pair(0, "ARC") + pair(8, layer) + pair(10, x) + pair(20, y) + pair(40, "0.125") +
               pair(50, "30.0") + pair(51, "300.0") + pair(62, "1");
          break;
        case 3:
          t += pair(0, "CIRCLE") + pair(8, layer) + pair(10, x) + pair(20, y) + pair(40, "0.1");
          break;
        default:
          t += pair(0, "POINT") + pair(8, layer) + pair(10, x) + pair(20, y) + pair(30, "1.5");
          break;
      }
    }
    return t + pair(0, "ENDSEC") + pair(0, "EOF");
  }();
  return text;
}

// io is declared last because it is built from the four members above it.
struct Drawing {
  HeadlessUi ui;
  RunFlags flags;
  ElementStore store{ui};
  DrawingState state;
  DrawingIo io{store, ui, flags, state};
};

void BM_DxfLoadToStoreFull(benchmark::State& s) {
  const std::string& text = largeDxf();
  int elements = 0;
  for (auto _ : s) {
    // Each iteration makes a fresh Drawing, so every read starts from an empty store; building the
    // Drawing is timed too.
    Drawing d;
    TextLineSource lines(text);
    ReadDxf(d.io, lines, {});
    elements = d.store.count();
  }
  s.counters["elements"] = elements;
}
BENCHMARK(BM_DxfLoadToStoreFull)->Unit(benchmark::kMillisecond);

void BM_DxfParseWhole(benchmark::State& s) {
  const std::string& text = largeDxf();
  long long made = 0;
  for (auto _ : s) {
    ViewTable views;
    TextLineSource lines(text);
    made = 0;
    // The element callback counts each element it is handed and, since made only grows from zero,
    // always answers true; the other callback always answers false.
    ParseDxf(
        lines, views, kPaleGreenBackground, nullptr, [] { return false; },
        [&](const NewElement&) { return ++made > 0; });
  }
  s.counters["entities"] = static_cast<double>(made);
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_DxfParseWhole)->Unit(benchmark::kMillisecond);

void BM_SaveFullStore(benchmark::State& s) {
  // The store is filled once from the same DXF before timing starts, so only the writers are
  // measured.
  Drawing d;
  TextLineSource lines(largeDxf());
  ReadDxf(d.io, lines, {});
  size_t bytes = 0;
  for (auto _ : s) {
    std::string text;
    switch (s.range(0)) {
      case 0:
        text = CdlText(d.io, false);
        break;
      case 1:
        text = DxfText(d.store);
        break;
      default:
        text = IgesText(d.store, false);
        break;
    }
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  s.SetLabel(s.range(0) == 0 ? "CDL" : s.range(0) == 1 ? "DXF" : "IGES");
  s.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveFullStore)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
