#!/usr/bin/env bash
# Runs the main job: installs missing packages, builds the release build and
# runs the chain Nobrak, Vaskol, Tavrin on the pile-group example
# (examples/pilegroup-rev5) in a fresh working directory
# run/<timestamp>/pilegroup-rev5, then on the minimal example (examples/minimal
# with the pile and soil descriptions of examples/single-pile-rev5) in
# run/<timestamp>/minimal. Prints each exit code, where the listings are and
# the pile-group's head displacements after its last load vector.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$(nproc)"

base="$root/run/$(date -u +%Y%m%d-%H%M%S)"
status=0

# The chain in the working directory $1; the exit code of the first program
# that failed, 0 when all three ended normally.
run_chain() {
  local work=$1 code result=0
  cd "$work"
  echo "+++ working directory: $work"
  for program in nobrak/generator/Nobrak vaskol/Vaskol tavrin/app/Tavrin; do
    code=0
    echo "+++ ${program##*/}"
    "$root/build/release/$program" || code=$?
    echo "+++ ${program##*/} ended with exit code $code"
    if [ "$code" -ne 0 ] && [ "$result" -eq 0 ]; then result=$code; fi
  done
  echo "+++ listing: $work/TAVRIN.LIS"
  echo "+++ run log: $work/TAVRIN.MLG"
  cd "$root"
  return "$result"
}

group="$base/pilegroup-rev5"
mkdir -p "$group"
cp examples/pilegroup-rev5/NOBRAK.INP examples/pilegroup-rev5/VASKOL.INP examples/pilegroup-rev5/TAVRIN.INP "$group/"
run_chain "$group" || status=$?
if [ -f "$group/TAVRIN.LIS" ]; then
  echo "+++ pile group, head displacements after the last load vector (m, rad):"
  awk -v last="$(grep -c 'PILE HEAD GLOBAL RESULTING DISPLACEMENTS' "$group/TAVRIN.LIS")" '
    /PILE HEAD GLOBAL RESULTING DISPLACEMENTS/ { if (++n == last) show = 1 }
    /PILE HEAD GLOBAL RESULTING FORCES/ { show = 0 }
    show && (/^ PILE CON/ || /^ +[0-9]+ +[0-9]+ /) { print }' "$group/TAVRIN.LIS"
fi

minimal="$base/minimal"
mkdir -p "$minimal"
cp -r examples/minimal/. "$minimal/"
cp examples/single-pile-rev5/NOBRAK.INP examples/single-pile-rev5/VASKOL.INP "$minimal/"
rm -f "$minimal/VASKOL.VRX" "$minimal/LOAD.09" "$minimal/README.md"
code=0
run_chain "$minimal" || code=$?
if [ "$code" -ne 0 ] && [ "$status" -eq 0 ]; then status=$code; fi

echo "+++ pile-group listing: $group/TAVRIN.LIS"
exit "$status"
