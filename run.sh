#!/usr/bin/env bash
# Installs what is missing, builds (Release) and starts the program with the shipped machines.
# Usage: ./run.sh [PROGRAM]
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNEK_TESTS=OFF -DVARNEK_BENCH=OFF >/dev/null
cmake --build build-release
if [ -x build-release/src/app/varnek ]; then
  exec build-release/src/app/varnek "$@"
fi
# Until the desktop program exists, the command-line program is what runs.
if [ $# -eq 0 ]; then
  exec build-release/src/cli/varnek-cli --version
fi
exec build-release/src/cli/varnek-cli "$@"
