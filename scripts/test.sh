#!/usr/bin/env bash
# Builds the suite twice (optimised, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test in both builds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)
for kind in release sanitize; do
  dir=build/$kind
  if [ "$kind" = sanitize ]; then
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DSUITE_SANITIZE=ON
  else
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release
  fi
  cmake --build "$dir" -j "$jobs"
  echo "+++ running the tests of the $kind build"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
done
