#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a user gets: the programs, the shipped
# data, the desktop integration; the installed programs find their data and start.
# Usage: install_test.sh BUILD_DIR
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail=0
check() { if ! eval "$1"; then echo "FAIL: $2"; fail=1; fi; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
for f in bin/varnek bin/varnek-cli share/varnek/machines/mill.ini share/varnek/machines/lathe.ini \
         share/varnek/machines/edm.ini share/varnek/help/index.html share/varnek/examples/mill_plate.nc \
         share/varnek/examples/plate.cdl share/varnek/tools/tools.txt share/varnek/tools/T35R04.CDL \
         share/applications/varnek.desktop share/mime/packages/varnek.xml \
         share/icons/hicolor/scalable/apps/varnek.svg; do
  check "[ -e '$prefix/$f' ]" "$f is not installed"
done
if command -v desktop-file-validate >/dev/null; then
  check "desktop-file-validate '$prefix/share/applications/varnek.desktop'" "the desktop file is not valid"
fi
check "grep -q 'glob pattern=\"\\*.nc\"' '$prefix/share/mime/packages/varnek.xml'" "no MIME type for .nc"

# The installed command line finds its machines in share/varnek.
out=$(cd "$work" && "$prefix/bin/varnek-cli" plot "$prefix/share/varnek/examples/mill_plate.nc" --machine mill 2>&1)
[[ "$out" == "segments 64 "* ]] || { echo "FAIL: installed varnek-cli plot: $out"; fail=1; }

# The installed desktop program starts offscreen on an example with a fresh user data folder,
# seeded from the installed machines, and shows its window.
mkdir -p "$work/data" "$work/run" && chmod 700 "$work/run"
VARNEK_DATA="$work/data" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen \
  timeout 120 "$prefix/bin/varnek" "$prefix/share/varnek/examples/mill_plate.nc" --screenshot "$work/shot.png" \
  >"$work/run.log" 2>&1
status=$?
[ $status -eq 0 ] || { echo "FAIL: installed varnek exited with $status: $(tail -3 "$work/run.log")"; fail=1; }
check "[ -s '$work/shot.png' ]" "installed varnek wrote no screenshot"
check "cmp -s '$work/data/mill.ini' '$prefix/share/varnek/machines/mill.ini'" "the user data was not seeded from the installed machines"
check "cmp -s '$work/data/tools/tools.txt' '$prefix/share/varnek/tools/tools.txt'" "the tool folder was not seeded from the installed catalogue"
[ $fail -eq 0 ] && echo "install pass"
exit $fail
