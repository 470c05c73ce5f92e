#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#  1. the main build (core, command line, desktop program) and its unit, GUI and golden tests;
#  2. a second build of the core and command line with AddressSanitizer and UndefinedBehaviorSanitizer,
#     which plots every program of ../shared/corpus with each shipped machine (skipped without it).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
export QT_QPA_PLATFORM=offscreen
# Let ccache reuse objects built in another checkout of the same sources (CI builds a fresh clone).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
build=${VARNEK_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j2 --timeout 600

asan=${VARNEK_ASAN_BUILD_DIR:-build-asan}
cmake -S . -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNEK_SANITIZE=ON -DVARNEK_GUI=OFF \
  -DVARNEK_TESTS=OFF -DVARNEK_BENCH=OFF >/dev/null
cmake --build "$asan" --target varnek-cli
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
  tests/corpus/sweep.sh "$asan/src/cli/varnek-cli"
