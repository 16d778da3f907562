#!/usr/bin/env bash
# Runs the main job on the minimal example: installs missing packages, builds
# the release build, makes a fresh working directory run/<timestamp>, copies
# examples/minimal/ and the pile and soil descriptions of
# examples/single-pile-rev5/ into it and runs the chain there: Nobrak, then
# Vaskol (its "VASKOL.VRX" replaces the stored one), then Tavrin.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$(nproc)"

work="$root/run/$(date -u +%Y%m%d-%H%M%S)"
mkdir -p "$work"
cp -r examples/minimal/. "$work/"
cp examples/single-pile-rev5/NOBRAK.INP examples/single-pile-rev5/VASKOL.INP "$work/"
rm -f "$work/VASKOL.VRX"
cd "$work"
echo "+++ working directory: $work"

status=0
echo "+++ Nobrak"
"$root/build/release/nobrak/generator/Nobrak" || status=$?
echo "+++ Nobrak ended with exit code $status (PILE.07, LOAD.09, PILEPLOT.TXT, NOBRAK.LIS, NOBRAK.MLG)"
code=0
echo "+++ Vaskol"
"$root/build/release/vaskol/Vaskol" || code=$?
echo "+++ Vaskol ended with exit code $code (VASKOL.VRX, soil_talmo.fem, soil_70.fem, VASKOL.LIS, VASKOL.MLG)"
if [ "$code" -ne 0 ]; then status=$code; fi
code=0
echo "+++ Tavrin"
"$root/build/release/tavrin/app/Tavrin" || code=$?
echo "+++ Tavrin ended with exit code $code"
if [ "$code" -ne 0 ]; then status=$code; fi
echo "+++ listing: $work/TAVRIN.LIS"
echo "+++ run log: $work/TAVRIN.MLG"
exit "$status"
