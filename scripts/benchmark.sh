#!/usr/bin/env bash
# Times the pile-group analysis without the listing on one core: 8 piles of
# 100 elements on nonlinear p-y springs, Mindlin interaction on, 20 load
# vectors of 5 increments. Prints the seconds of each phase (Mindlin
# interaction values, iterations, increment results) and the peak memory.
# Then the start of a program: an empty run of Tavrin (in an empty directory,
# so that it stops at its missing input) against a trivial C++ program built
# here with the compiler's defaults, each the median of 200 runs, and their
# ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$(nproc)" --target tavrin_load_loop_benchmark Tavrin process_start_benchmark
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bench="$(pwd)/build/release/tests/tavrin/solution/tavrin_load_loop_benchmark"
start="$(pwd)/build/release/tests/tavrin/app/process_start_benchmark"
tavrin="$(pwd)/build/release/tavrin/app/Tavrin"
printf '#include <iostream>\nint main() { std::cout << "trivial\\n"; }\n' >"$work/trivial.cpp"
"${CXX:-c++}" -O2 -o "$work/trivial" "$work/trivial.cpp"
mkdir "$work/run"
cd "$work/run"
one_core=()
if command -v taskset >/dev/null; then
  one_core=(taskset -c 0)
fi
"${one_core[@]}" "$bench"
"${one_core[@]}" "$start" 200 "$tavrin" "$work/trivial"
