#!/usr/bin/env bash
# The include check of scripts/check_layers.py, run on copies of src/ with one include planted:
# a copy as it is passes; an include of a higher layer, of another folder of the same layer, and
# a folder missing from layers.txt each fail and name the file and line.
# Usage: check_layers_test.sh PYTHON CHECK_SCRIPT SRC
set -u
python=$1
check=$2
src=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A fresh copy of src/.
fresh_copy() {
  rm -rf "$work/src"
  cp -R "$src" "$work/src"
}

# expect STATUS PATTERN NAME: runs the check on the copy; the status must be STATUS and, when
# PATTERN is not empty, the output must hold it.
expect() {
  local want=$1 pattern=$2 name=$3 out status
  out=$("$python" "$check" "$work/src" 2>&1)
  status=$?
  if [ "$status" != "$want" ]; then
    echo "FAIL $name: exit status $status, expected $want"; echo "$out" | head -20; failures=$((failures + 1))
  elif [ -n "$pattern" ] && ! grep -qF -- "$pattern" <<<"$out"; then
    echo "FAIL $name: no line with '$pattern' in:"; echo "$out" | head -20; failures=$((failures + 1))
  else
    echo "ok $name"
  fi
}

fresh_copy
expect 0 "" "the sources as they are"

# The engine reaching up into the view.
fresh_copy
sed -i '1a #include "view/plot_view.h"' "$work/src/engine/crash_check.cpp"
expect 1 "engine/crash_check.cpp:2: engine may not include \"view/plot_view.h\"" "engine includes view"

# The lowest layer reaching up into the format.
fresh_copy
printf '#include "format/machine_format.h"\n' >>"$work/src/base/text.h"
expect 1 "base/text.h:" "base includes format"

# Two folders of the same layer.
fresh_copy
mkdir -p "$work/src/calc" "$work/src/cam"
printf '#include "cam/tool.h"\n' >"$work/src/calc/calc.cpp"
expect 1 "calc may not include \"cam/tool.h\"" "one layer's folders include each other"

# A folder that layers.txt does not name.
fresh_copy
mkdir -p "$work/src/newpart"
printf '#include "base/text.h"\n' >"$work/src/newpart/part.cpp"
expect 1 "folder newpart is not in layers.txt" "folder missing from layers.txt"

[ "$failures" -eq 0 ]
