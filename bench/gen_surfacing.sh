#!/usr/bin/env bash
# Writes a deterministic 3D surfacing program to standard output: a header with a tool change,
# then zig-zag G1 X Y Z passes of a ball mill over a smooth surface, then M30.
# Usage: bench/gen_surfacing.sh [LINES]   (default 1000000; the program has exactly LINES lines)
set -euo pipefail
lines=${1:-1000000}
case "$lines" in '' | *[!0-9]*) echo "usage: $0 [LINES]" >&2; exit 2 ;; esac
if [ "$lines" -lt 40 ]; then echo "$0: at least 40 lines" >&2; exit 2; fi

LC_ALL=C awk -v total="$lines" '
function surface(x, y) {
  # A smooth part surface: two crossing waves on a gentle dome, 0 to about -6 mm.
  return -3.0 + 1.6 * sin(x / 11.0) * cos(y / 17.0) + 0.9 * sin((x + y) / 23.0) \
         - 0.0004 * ((x - 75) * (x - 75) + (y - 50) * (y - 50))
}
function out(text) { print text; ++written }
BEGIN {
  n = 0; written = 0
  out("%")
  out("O1000 (SURFACE FINISH)")
  out("(BALL MILL D6 R3 - STEPOVER 0.1 - TOLERANCE 0.005)")
  out("N10 G21 G17 G40 G49 G80 G90 G94")
  out("N20 G91 G28 Z0.")
  out("N30 G90")
  out("N40 T1 M06 (BALL 6MM)")
  out("N50 G54")
  out("N60 S12000 M03")
  out("N70 M08")
  out("N80 G0 X0. Y0.")
  out("N90 G43 Z15. H1")
  out("N100 G0 Z2.")
  footer = 8
  n = 100
  # Rows along X, stepping over in Y; every row has the same number of points.
  per_row = 1000
  dx = 150.0 / (per_row - 1)
  dy = 0.1
  row = 0; col = 0; first = 1
  while (written < total - footer) {
    x = (row % 2 == 0) ? col * dx : (per_row - 1 - col) * dx
    y = row * dy
    z = surface(x, y)
    n += 10
    if (first) {
      out(sprintf("N%d G1 X%.3f Y%.3f Z%.3f F1500.", n, x, y, z))
      first = 0
    } else if (col == 0) {
      out(sprintf("N%d Y%.3f Z%.3f", n, y, z))  # the step over to the next row
    } else {
      out(sprintf("N%d X%.3f Z%.3f", n, x, z))
    }
    if (++col == per_row) { col = 0; ++row }
  }
  out(sprintf("N%d G0 Z15.", n + 10))
  out(sprintf("N%d M09", n + 20))
  out(sprintf("N%d M05", n + 30))
  out(sprintf("N%d G91 G28 Z0.", n + 40))
  out(sprintf("N%d G90", n + 50))
  out(sprintf("N%d G28 X0. Y0.", n + 60))
  out(sprintf("N%d M30", n + 70))
  out("%")
}'
