// The lexer on the lines it sees while plotting: the words of typical blocks in the three
// reading modes, a bracketed value with variables, block classification and comment removal.
// Reports the time per call and the heap allocations per call (expected: none for the
// address readings).
#include <benchmark/benchmark.h>

#include <iterator>
#include <string>
#include <string_view>

#include "alloc_counter.h"
#include "base/headless_ui.h"
#include "nc/lexer.h"

namespace {

using varnek::Lexer;

struct Setup {
  varnek::MachineFormat format;
  varnek::VariableStore variables;
  varnek::HeadlessUi ui;
  varnek::RunFlags flags;
  Lexer lexer{format, variables, ui, flags};
  Setup() {
    variables.SetVariable(1, 2.5);
    variables.SetVariable(2, -1.25);
  }
};

constexpr std::string_view kBlock = "G01 X1.2345 Y-2.5 Z.1 F20.";

// All five words of the typical block, read the way the block interpreter reads them.
void BM_ReadBlock(benchmark::State& state) {
  Setup s;
  // The mode comes from the registered Arg, plain or coordinate; G is always read in plain mode.
  const int mode = static_cast<int>(state.range(0));
  std::size_t before = varnek::bench::AllocationCount();
  for (auto _ : state) {
    // line is reset from kBlock at the top of every iteration, so each iteration starts from the
    // whole block whatever AddressValue does with its view.
    std::string_view line = kBlock;
    benchmark::DoNotOptimize(line.data());
    double g = s.lexer.AddressValue('G', line, varnek::kModePlain);
    double x = s.lexer.AddressValue('X', line, mode);
    double y = s.lexer.AddressValue('Y', line, mode);
    double z = s.lexer.AddressValue('Z', line, mode);
    double f = s.lexer.AddressValue('F', line, mode);
    // Summing the five results into one DoNotOptimize keeps every read in use.
    benchmark::DoNotOptimize(g + x + y + z + f);
  }
  state.counters["allocs_per_call"] = varnek::bench::AllocationsPerIteration(state, before);
  state.SetLabel(std::string(kBlock));
}
// Registers the two readings that the five address words use; variable mode is covered in
// BM_AddressValue.
BENCHMARK(BM_ReadBlock)->Arg(varnek::kModePlain)->Arg(varnek::kModeCoordinate);

// One lookup: the address letter to find in line and the reading mode to use for it.
struct WordCase {
  std::string_view line;
  char letter;
  int mode;
};

// Each case's index is its benchmark argument, and the label names its letter, mode and line.
constexpr WordCase kWords[] = {
    {"N120 G01 X1.2345 Y-2.5 Z.1 F20.", 'X', varnek::kModePlain},
    {"N120 G01 X1.2345 Y-2.5 Z.1 F20.", 'F', varnek::kModeCoordinate},
    {"G02 X12345 Y-25000 I5000 J0", 'I', varnek::kModeCoordinate},
    {"N130 G00 Z2. M09", 'M', varnek::kModePlain},
    {"G01 X123.4567 Y-0.0001 Z-12.5 F150.", 'Z', varnek::kModeCoordinate},
    {"#12=5", '#', varnek::kModeVariable},
    {"G65 P9010 A#12 B33", '#', varnek::kModeVariable},
};

void BM_AddressValue(benchmark::State& state) {
  Setup s;
  const WordCase& w = kWords[state.range(0)];
  std::size_t before = varnek::bench::AllocationCount();
  for (auto _ : state) {
    std::string_view line = w.line;
    benchmark::DoNotOptimize(line.data());
    double v = s.lexer.AddressValue(w.letter, line, w.mode);
    benchmark::DoNotOptimize(v);
  }
  state.counters["allocs_per_call"] = varnek::bench::AllocationsPerIteration(state, before);
  state.SetLabel(std::string(1, w.letter) + " mode " + std::to_string(w.mode) + " in " + std::string(w.line));
}
BENCHMARK(BM_AddressValue)->DenseRange(0, static_cast<int>(std::size(kWords)) - 1);

// Bracket values use #1 and #2 from Setup, and the last two lines nest brackets two levels deep.
constexpr std::string_view kBracketLines[] = {
    "G01 X[#1*2+1.5] Y5.",
    "G01 X-[#1+#2] Y[SIN[30]*#1]",
    "#3=[#1+[2*#2]]/5",
};

void BM_AddressValueBracket(benchmark::State& state) {
  Setup s;
  const std::string_view line = kBracketLines[state.range(0)];
  // The third line is an assignment, so its value is read after the = address; the other two lines
  // read X.
  const std::string_view address = state.range(0) == 2 ? std::string_view("=") : std::string_view("X");
  std::size_t before = varnek::bench::AllocationCount();
  for (auto _ : state) {
    std::string_view l = line;
    benchmark::DoNotOptimize(l.data());
    double v = s.lexer.AddressValue(address, l, varnek::kModeCoordinate);
    benchmark::DoNotOptimize(v);
  }
  state.counters["allocs_per_call"] = varnek::bench::AllocationsPerIteration(state, before);
  state.SetLabel(std::string(line));
}
BENCHMARK(BM_AddressValueBracket)->DenseRange(0, static_cast<int>(std::size(kBracketLines)) - 1);

constexpr std::string_view kClassifyLines[] = {
    "G01 X1.2345 Y-2.5 Z.1 F20.",
    "N10 G00 X0 Y0 Z1. (RAPID TO START)",
    "(TL 5)",
    "(FINISH CONTOUR)",
    "#1=#1+1",
    "IF [#1 LT 3] GOTO 10",
};

// Classification copies the line first (as the plot driver hands it its own copy); the copy
// fits the short-string buffer for short lines.
void BM_ClassifyBlock(benchmark::State& state) {
  Setup s;
  // Subprograms are turned on after setup, on the format the lexer was built from.
  s.format.use[varnek::kOptSubprograms] = true;
  const std::string_view source = kClassifyLines[state.range(0)];
  // Reserving 64 bytes before the loop lets assign copy each line, all shorter than that, into the
  // same storage, so the copy itself does not allocate.
  std::string line;
  line.reserve(64);
  std::size_t before = varnek::bench::AllocationCount();
  for (auto _ : state) {
    line.assign(source);
    varnek::BlockClass k = s.lexer.ClassifyBlock(line, true);
    benchmark::DoNotOptimize(k);
    benchmark::DoNotOptimize(line.data());
  }
  state.counters["allocs_per_call"] = varnek::bench::AllocationsPerIteration(state, before);
  state.SetLabel(std::string(source));
}
BENCHMARK(BM_ClassifyBlock)->DenseRange(0, static_cast<int>(std::size(kClassifyLines)) - 1);

constexpr std::string_view kCommentLines[] = {
    "G01 X1.2345 Y-2.5 Z.1 F20.",
    "G01 X1.5 (MOVE) Y2.",
    "N10 G00 X0 Y0 Z1. (RAPID TO START OF THE FINISHING CONTOUR)",
};

void BM_StripComment(benchmark::State& state) {
  Setup s;
  const std::string_view line = kCommentLines[state.range(0)];
  std::size_t before = varnek::bench::AllocationCount();
  for (auto _ : state) {
    std::string_view l = line;
    benchmark::DoNotOptimize(l.data());
    // This form returns a new string on each call; BM_StripCommentInto below measures the form
    // that writes into a string the caller passes in.
    std::string out = s.lexer.StripComment(l);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["allocs_per_call"] = varnek::bench::AllocationsPerIteration(state, before);
  state.SetLabel(std::string(line));
}
BENCHMARK(BM_StripComment)->DenseRange(0, static_cast<int>(std::size(kCommentLines)) - 1);

void BM_StripCommentInto(benchmark::State& state) {
  Setup s;
  const std::string_view line = kCommentLines[state.range(0)];
  std::string out;
  // 128 bytes is more than the longest of the three lines, which has 59 characters.
  out.reserve(128);
  std::size_t before = varnek::bench::AllocationCount();
  for (auto _ : state) {
    std::string_view l = line;
    benchmark::DoNotOptimize(l.data());
    s.lexer.StripComment(l, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["allocs_per_call"] = varnek::bench::AllocationsPerIteration(state, before);
  state.SetLabel(std::string(line));
}
BENCHMARK(BM_StripCommentInto)->DenseRange(0, static_cast<int>(std::size(kCommentLines)) - 1);

void BM_FormatForLetter(benchmark::State& state) {
  Setup s;
  // Values are taken in turn by i++ % 5, so the eighth iteration (i = 7) formats values[2], which
  // is 0.1.
  const double values[] = {1.2345, -2.5, 0.1, 20.0, 123.45678};
  std::size_t before = varnek::bench::AllocationCount();
  std::size_t i = 0;
  for (auto _ : state) {
    // Each call returns a new string, and any allocations it makes are counted in allocs_per_call.
    std::string out = s.lexer.FormatForLetter('X', values[i++ % std::size(values)]);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["allocs_per_call"] = varnek::bench::AllocationsPerIteration(state, before);
}
BENCHMARK(BM_FormatForLetter);

}  // namespace
