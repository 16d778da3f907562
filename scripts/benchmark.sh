#!/usr/bin/env bash
# Times the pile-group analysis without the listing on one core: 8 piles of
# 100 elements on nonlinear p-y springs, Mindlin interaction on, 20 load
# vectors of 5 increments. Prints the seconds of each phase (Mindlin
# interaction values, iterations, increment results) and the peak memory.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$(nproc)" --target tavrin_load_loop_benchmark
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bench="$(pwd)/build/release/tests/tavrin/solution/tavrin_load_loop_benchmark"
cd "$work"
if command -v taskset >/dev/null; then
  taskset -c 0 "$bench"
else
  "$bench"
fi
