#!/usr/bin/env bash
# Builds the suite twice (optimised, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test in both builds.
# Every test program runs in both. Four long sweeps, whose code paths the
# sanitizers' build still takes, run a representative part there (the
# optimised build runs them whole):
# - the fault injection (file_fault_run_tests) faults every eighth file
#   operation of each case, each case of a program from its own start, so
#   that a program's four cases together fault every second operation;
# - the whole output in every unit system (tavrin_whole_output_units_tests,
#   and the examples of tavrin_unit_system_run_tests) runs each example in
#   one unit system that changes both factors;
# - the unit systems of the chain (tavrin_unit_system_run_tests) run the
#   jacket's route in one unit system;
# - the soil generator's unit factors and one soil in every unit system
#   (vaskol_tests, vaskol_example_tests) run one pair of factors that
#   changes both.
# The long tests are given a cost (tests/CMakeLists.txt), so that ctest
# starts them first and the short ones run beside them. Each target is
# compiled in batches of files (a unity build, CMakeLists.txt). The test code
# is compiled once, by the optimised build: the sanitizers' build links it
# with its own libraries and programs, which carry both sanitizers
# (tests/CMakeLists.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)
for kind in release sanitize; do
  dir=build/$kind
  if [ "$kind" = sanitize ]; then
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DSUITE_SANITIZE=ON \
      -DSUITE_TEST_OBJECTS_FROM="$PWD/build/release"
  else
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release
  fi
  cmake --build "$dir" -j "$jobs"
  echo "+++ running the tests of the $kind build"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
done
