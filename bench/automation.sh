#!/usr/bin/env bash
# 10,000 GetLine calls from a client to the running program over a private session bus.
# Usage: bench/automation.sh [BUILD]   (default: build/, which must hold the desktop program)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
cmake --build "$build" --target automation_getline_bench >/dev/null
exec dbus-run-session -- "$build/bench/automation_getline_bench"
