#!/usr/bin/env bash
# Plots every NC program of the shared corpus with each shipped machine, and loads every drawing
# (DXF and IGES), saves it in each drawing format and loads each saved file again. Fails on a
# crash, a hang (bounded time per file), a sanitizer report, or a saved drawing that loads with
# another number of elements. Warnings and unreadable files are fine: what matters is that bad
# input never takes the program down.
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
out=$(mktemp)
saved=$(mktemp -d)

# Runs the command line with a time limit; prints the problem and returns 1 when there is one.
run() {
  local what=$1
  shift
  timeout "$limit" "$cli" "$@" >"$out" 2>"$err"
  local status=$?
  local problem=
  if [ $status -eq 124 ]; then problem="no result within ${limit}s"
  elif [ $status -ge 128 ]; then problem="killed by signal $((status - 128))"
  elif [ $status -ne 0 ] && [ $status -ne 1 ]; then problem="exit status $status"
  elif grep -q -E 'ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer' "$err"; then problem="sanitizer report"
  fi
  if [ -n "$problem" ]; then
    echo "FAIL $what: $problem"
    grep -E -A12 'ERROR: |runtime error:' "$err" | head -30
    return 1
  fi
  return 0
}

while IFS= read -r -d '' file; do
  case "$file" in
    *.md|*.tsv) continue ;;
    */dxf/*|*/iges/*)
      name=${file#"$corpus"/}
      rm -f "$saved"/*
      ok=1
      for format in cdl dxf igs; do
        if ! run "$name (save as $format)" drawing "$file" --save "$saved/drawing.$format"; then ok=0; continue; fi
        loaded=$(head -1 "$out" | cut -d' ' -f2)
        if ! run "$name (saved as $format, loaded again)" drawing "$saved/drawing.$format" --list; then ok=0; continue; fi
        again=$(head -1 "$out" | cut -d' ' -f2)
        if [ -n "$loaded" ] && [ "$loaded" != "$again" ]; then
          echo "FAIL $name: $loaded elements, $again after saving as $format and loading again"
          ok=0
        fi
      done
      if [ $ok = 1 ]; then pass=$((pass + 1)); else fail=$((fail + 1)); fi
      continue ;;
  esac
  # An endless program (a wait loop) runs to the block limit: a million blocks show the same as
  # the default ten million and keep a sanitizer build on a busy machine well inside the limit.
  for machine in mill lathe edm; do
    if run "${file#"$corpus"/} ($machine)" plot "$file" --machine "$machine" --on-warning ok --max-blocks 1000000; then
      pass=$((pass + 1))
    else
      fail=$((fail + 1))
    fi
  done
done < <(find "$corpus" -type f -print0 | sort -z)
rm -rf "$err" "$out" "$saved"
echo "corpus sweep: $pass passed, $fail failed"
[ "$fail" -eq 0 ]
