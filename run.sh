#!/usr/bin/env bash
# Installs what is missing, builds (Release) and starts the desktop program with the shipped
# machines (a fresh user data folder gets the mill, lathe and EDM as machines 1 to 3).
# Usage: ./run.sh [PROGRAM]        PROGRAM: an NC file, a machine number 1-15, or "3,part.nc"
set -euo pipefail
# A program named relative to the caller's folder stays valid after the cd below.
args=()
for a in "$@"; do
  if [[ "$a" != *,* && ( -e "$a" || "$a" == */* ) ]]; then
    args+=("$(cd "$(dirname "$a")" 2>/dev/null && pwd)/$(basename "$a")")
  else
    args+=("$a")
  fi
done
cd "$(dirname "$0")"
scripts/deps.sh
# The build prints one line; its whole output goes to a log that is named when the build fails.
log=build-release/build.log
mkdir -p build-release
printf 'Building Varnek (Release)... '
if ! { cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNEK_TESTS=OFF -DVARNEK_BENCH=OFF &&
       cmake --build build-release; } >"$log" 2>&1; then
  echo "failed."
  tail -n 15 "$log" >&2
  echo "The whole build output is in $PWD/$log" >&2
  exit 1
fi
echo "done."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<'TEXT'
No display found, so the desktop program cannot open its window.
Without a window, use the command-line program:
  build-release/src/cli/varnek-cli plot PROGRAM [--machine mill|lathe|edm|FILE]
  build-release/src/cli/varnek-cli            (lists every command)
To look at the window without a screen: xvfb-run -a ./run.sh [PROGRAM]
TEXT
  exit 1
fi
if [ -x build-release/src/app/varnek ]; then
  exec build-release/src/app/varnek ${args[@]+"${args[@]}"}
fi
# Without Qt the command-line program is what runs.
if [ ${#args[@]} -eq 0 ]; then
  exec build-release/src/cli/varnek-cli --version
fi
exec build-release/src/cli/varnek-cli ${args[@]+"${args[@]}"}
