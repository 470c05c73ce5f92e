#!/usr/bin/env bash
# Whole-process benchmark of the headless plot: `varnek-cli plot` on every program of
# ../shared/corpus/large/ and on a generated one-million-line surfacing program.
# For each: the median of 5 runs of the wall time and of the processor time (user + system), lines
# per second by both, the peak memory (largest max RSS of the runs), the growth: the peak memory
# above that of plotting the program's first 100 lines (which holds the process's fixed costs:
# code, libraries, machine settings), and the budget for the growth: the file size plus 64 bytes
# per kept segment.
# The Release build is made in build-release/ when missing. Needs /usr/bin/time (package "time").
# Usage: bench/run.sh [RUNS]        (VARNEK_CLI=path measures that varnek-cli instead, without building)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}
build="$root/build-release"
cli=${VARNEK_CLI:-"$build/src/cli/varnek-cli"}
corpus="$root/../shared/corpus/large"

if [ ! -x /usr/bin/time ]; then
  echo "bench/run.sh: /usr/bin/time is missing (Debian package \"time\")" >&2
  exit 1
fi
if [ -z "${VARNEK_CLI:-}" ]; then
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNEK_GUI=OFF -DVARNEK_TESTS=OFF \
      -DVARNEK_BENCH=OFF >/dev/null
  fi
  cmake --build "$build" --target varnek-cli >/dev/null
fi

programs=()
if [ -d "$corpus" ]; then
  for f in "$corpus"/*; do [ -f "$f" ] && programs+=("$f"); done
else
  echo "bench/run.sh: no corpus at $corpus; skipping its programs"
fi
generated="$build/bench-data/surfacing_1m.nc"
if [ ! -f "$generated" ]; then
  mkdir -p "$(dirname "$generated")"
  "$root/bench/gen_surfacing.sh" 1000000 >"$generated.part"
  mv "$generated.part" "$generated"
fi
programs+=("$generated")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One timed run: prints "wall cpu maxrss_kb"; the plot's own output goes to $work/out.
timed() {
  /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$cli" plot "$1" >"$work/out" 2>"$work/err" || {
    echo "bench/run.sh: varnek-cli plot $1 failed:" >&2
    cat "$work/err" >&2
    exit 1
  }
  awk '{ printf "%s %.2f %s\n", $1, $2 + $3, $4 }' "$work/time"
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg); $runs runs each; MB = 10^6 bytes"
printf '%-22s %9s %9s %8s %8s %9s %9s %8s %9s %9s %s\n' program lines segments wall_s cpu_s Mlines/s Mlines/cpu peak_MB growth_MB budget_MB memory
for p in "${programs[@]}"; do
  lines=$(awk 'END { print NR }' "$p")
  head -n 100 "$p" >"$work/start.nc"
  base_kb=$(timed "$work/start.nc" | awk '{ print $3 }')
  bytes=$(stat -c %s "$p")
  : >"$work/runs"
  for ((i = 0; i < runs; ++i)) do timed "$p" >>"$work/runs"; done
  segments=$(awk '$1 == "segments" { print $2 }' "$work/out")
  wall=$(awk '{ print $1 }' "$work/runs" | median)
  cpu=$(awk '{ print $2 }' "$work/runs" | median)
  peak=$(awk '{ if ($3 > m) m = $3 } END { print m }' "$work/runs")
  awk -v name="$(basename "$p")" -v lines="$lines" -v seg="${segments:-0}" -v wall="$wall" -v cpu="$cpu" \
      -v peak="$peak" -v base="$base_kb" -v bytes="$bytes" 'BEGIN {
    growth = (peak - base) * 1024; budget = bytes + 64 * seg
    printf "%-22s %9d %9d %8.3f %8.3f %9.2f %9.2f %8.1f %9.2f %9.2f %s\n", name, lines, seg, wall, cpu,
           (wall > 0 ? lines / wall / 1e6 : 0), (cpu > 0 ? lines / cpu / 1e6 : 0), peak * 1024 / 1e6, growth / 1e6,
           budget / 1e6, (growth <= budget ? "within" : "over")
  }'
done
