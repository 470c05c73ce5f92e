#!/usr/bin/env bash
# Runs command-line golden cases: tests/golden/<case>/ holds
#   cmd             the arguments, one per line (run from inside the case folder); "@WORK@" in an
#                   argument stands for a fresh empty folder of this run
#   expected.txt    the exact standard output
#   stderr.txt      (optional) the exact standard error
#   status          (optional) the exit status, 0 when absent
#   expected_files/ (optional) files the run must leave in the work folder, byte for byte
# Usage: run.sh CLI ROOT [CASE...]   (every case of ROOT when none is named)
# Prints "N passed, M failed" and exits non-zero when any case failed.
set -u
cli=$1
root=$2
shift 2
if [ $# -gt 0 ]; then
  dirs=()
  for name in "$@"; do dirs+=("$root/$name/"); done
else
  dirs=("$root"/*/)
fi
pass=0
fail=0
for dir in "${dirs[@]}"; do
  name=$(basename "$dir")
  if [ ! -f "$dir/cmd" ]; then
    [ $# -gt 0 ] && { echo "FAIL $name: no such case"; fail=$((fail + 1)); }
    continue
  fi
  work=$(mktemp -d)
  mapfile -t args < "$dir/cmd"
  args=("${args[@]//@WORK@/$work}")
  want_status=0
  [ -f "$dir/status" ] && want_status=$(cat "$dir/status")
  out=$work/.stdout err=$work/.stderr
  (cd "$dir" && timeout 60 "$cli" "${args[@]}" >"$out" 2>"$err")
  status=$?
  ok=1
  if [ "$status" != "$want_status" ]; then
    echo "FAIL $name: exit status $status, expected $want_status"; ok=0
  fi
  if ! diff -u "$dir/expected.txt" "$out" >/dev/null; then
    echo "FAIL $name: standard output differs"; diff -u "$dir/expected.txt" "$out" | head -40; ok=0
  fi
  if [ -f "$dir/stderr.txt" ] && ! diff -u "$dir/stderr.txt" "$err" >/dev/null; then
    echo "FAIL $name: standard error differs"; diff -u "$dir/stderr.txt" "$err" | head -40; ok=0
  fi
  if [ -d "$dir/expected_files" ]; then
    for want in "$dir"/expected_files/*; do
      got=$work/$(basename "$want")
      if [ ! -f "$got" ]; then
        echo "FAIL $name: $(basename "$want") was not written"; ok=0
      elif ! cmp -s "$want" "$got"; then
        echo "FAIL $name: $(basename "$want") differs from expected_files/$(basename "$want")"; ok=0
      fi
    done
  fi
  rm -rf "$work"
  if [ $ok = 1 ]; then pass=$((pass + 1)); else fail=$((fail + 1)); fi
done
echo "$pass passed, $fail failed"
[ "$fail" -eq 0 ]
