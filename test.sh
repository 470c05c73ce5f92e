#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#  0. the include check: every #include of src/ runs downward through the layers of src/layers.txt;
#  1. the main build (core, command line, desktop program; every warning an error) and its unit, GUI,
#     golden and layer tests;
#  2. a second build of the core, its unit tests and the command line with AddressSanitizer and
#     UndefinedBehaviorSanitizer: the unit tests run, and the command line plots every program of
#     ../shared/corpus with each shipped machine (skipped without it).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
export QT_QPA_PLATFORM=offscreen
# Let ccache reuse objects built in another checkout of the same sources (CI builds a fresh clone).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
python3 scripts/check_layers.py src
build=${VARNEK_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNEK_WERROR=ON >/dev/null
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j2 --timeout 600

asan=${VARNEK_ASAN_BUILD_DIR:-build-asan}
cmake -S . -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNEK_SANITIZE=ON -DVARNEK_WERROR=ON \
  -DVARNEK_GUI=OFF -DVARNEK_TESTS=ON -DVARNEK_BENCH=OFF >/dev/null
cmake --build "$asan" --target varnek-cli varnek_tests
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1
"$asan/tests/varnek_tests" --gtest_brief=1
tests/corpus/sweep.sh "$asan/src/cli/varnek-cli"
