#!/usr/bin/env bash
# Runs the main job on the minimal example: installs missing packages, builds
# the release build, makes a fresh working directory run/<timestamp>, copies
# examples/minimal/ and the pile description examples/single-pile-rev5/
# NOBRAK.INP into it and runs what exists of the chain there.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$(nproc)"

work="$root/run/$(date -u +%Y%m%d-%H%M%S)"
mkdir -p "$work"
cp -r examples/minimal/. "$work/"
cp examples/single-pile-rev5/NOBRAK.INP "$work/"
cd "$work"
echo "+++ working directory: $work"

status=0
echo "+++ Nobrak"
"$root/build/release/nobrak/generator/Nobrak" || status=$?
echo "+++ Nobrak ended with exit code $status (PILE.07, LOAD.09, PILEPLOT.TXT, NOBRAK.LIS, NOBRAK.MLG)"
echo "+++ Tavrin"
"$root/build/release/tavrin/app/Tavrin" || status=$?
echo "+++ Tavrin ended with exit code $status"
echo "+++ listing: $work/TAVRIN.LIS"
echo "+++ run log: $work/TAVRIN.MLG"
exit "$status"
