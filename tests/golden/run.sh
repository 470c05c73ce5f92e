#!/usr/bin/env bash
# Runs every command-line golden case: tests/golden/<case>/ holds
#   cmd           the arguments, one per line (run from inside the case folder)
#   expected.txt  the exact standard output
#   stderr.txt    (optional) the exact standard error
#   status        (optional) the exit status, 0 when absent
# Prints "N passed, M failed" and exits non-zero when any case failed.
set -u
cli=$1
root=$2
pass=0
fail=0
for dir in "$root"/*/; do
  [ -f "$dir/cmd" ] || continue
  name=$(basename "$dir")
  mapfile -t args < "$dir/cmd"
  want_status=0
  [ -f "$dir/status" ] && want_status=$(cat "$dir/status")
  out=$(mktemp) err=$(mktemp)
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
  rm -f "$out" "$err"
  if [ $ok = 1 ]; then pass=$((pass + 1)); else fail=$((fail + 1)); fi
done
echo "$pass passed, $fail failed"
[ "$fail" -eq 0 ]
