#!/usr/bin/env bash
# The shipped examples plot with their machines without a message, the plain ones pass the
# syntax check, and the drawing loads.
# Usage: examples_test.sh CLI EXAMPLES_FOLDER
set -u
cli=$1
dir=$2
fail=0
plot() {  # program machine [extra arguments]
  local program=$1 machine=$2
  shift 2
  local out err
  err=$(mktemp)
  out=$("$cli" plot "$dir/$program" --machine "$machine" "$@" 2>"$err")
  local status=$?
  if [ $status -ne 0 ] || [ -s "$err" ] || ! [[ "$out" =~ ^segments\ ([0-9]+) ]] || [ "${BASH_REMATCH[1]}" -lt 5 ]; then
    echo "FAIL plot $program: status $status, output '$out', messages '$(cat "$err")'"
    fail=1
  fi
  rm -f "$err"
}
plot mill_plate.nc mill
plot lathe_shaft.nc lathe
plot edm_punch.nc edm
plot macro_bolt_circle.nc mill
plot twin_turret_a.nc lathe --set TwinTurrets=1 --turret-b "$dir/twin_turret_b.nc"
for pair in mill_plate.nc:mill lathe_shaft.nc:lathe edm_punch.nc:edm; do
  out=$("$cli" check "$dir/${pair%%:*}" --machine "${pair##*:}" 2>&1)
  if [ -n "$out" ]; then
    echo "FAIL check ${pair%%:*}: $out"
    fail=1
  fi
done
out=$("$cli" drawing "$dir/plate.cdl" 2>&1)
if ! [[ "$out" =~ ^elements\ 13 ]]; then
  echo "FAIL drawing plate.cdl: $out"
  fail=1
fi
[ $fail -eq 0 ] && echo "examples pass"
exit $fail
