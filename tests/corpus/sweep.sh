#!/usr/bin/env bash
# Plots every NC program of the shared corpus with each shipped machine and fails on a crash, a hang
# (bounded time per file) or a sanitizer report. Warnings and unreadable programs are fine: what
# matters is that bad input never takes the program down.
# Usage: tests/corpus/sweep.sh VARNEK_CLI [CORPUS_DIR]
set -u
cli=$1
corpus=${2:-"$(cd "$(dirname "$0")/../.." && pwd)/../shared/corpus"}
limit=${VARNEK_SWEEP_SECONDS:-120}
if [ ! -d "$corpus" ]; then
  echo "corpus sweep skipped: $corpus does not exist"
  exit 0
fi
pass=0
fail=0
err=$(mktemp)
while IFS= read -r -d '' file; do
  case "$file" in
    */dxf/*|*/iges/*|*.md|*.tsv) continue ;;
  esac
  for machine in mill lathe edm; do
    timeout "$limit" "$cli" plot "$file" --machine "$machine" --on-warning ok >/dev/null 2>"$err"
    status=$?
    problem=
    if [ $status -eq 124 ]; then problem="no result within ${limit}s"
    elif [ $status -ge 128 ]; then problem="killed by signal $((status - 128))"
    elif [ $status -ne 0 ] && [ $status -ne 1 ]; then problem="exit status $status"
    elif grep -q -E 'ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer' "$err"; then problem="sanitizer report"
    fi
    if [ -n "$problem" ]; then
      fail=$((fail + 1))
      echo "FAIL ${file#"$corpus"/} ($machine): $problem"
      grep -E -A12 'ERROR: |runtime error:' "$err" | head -30
    else
      pass=$((pass + 1))
    fi
  done
done < <(find "$corpus" -type f -print0 | sort -z)
rm -f "$err"
echo "corpus sweep: $pass passed, $fail failed"
[ "$fail" -eq 0 ]
