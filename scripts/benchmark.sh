#!/usr/bin/env bash
# Timings, each on one core:
# 1. the pile-group analysis without the listing: 8 piles of 100 elements on
#    nonlinear p-y springs, Mindlin interaction on, 20 load vectors of 5
#    increments. Prints the seconds of each phase (Mindlin interaction
#    values, iterations, increment results), the time of the interaction sum
#    of one iteration beside a streaming read of an array of the same size,
#    the ratio of one iteration to that read ("iteration / streaming read"),
#    and the peak memory;
# 2. the readers of formatted interface files (the soil data file reader and
#    the card reader) on the example files and on larger files made of them,
#    in MB/s;
# 3. the single pile of scripts/benchmark-single-pile (a 72 in tube, 60 m in
#    120 elements, API sand, one load vector) through the whole chain Nobrak,
#    Vaskol, Tavrin, each program as a whole process, beside a baseline build,
#    with the ratio of the times (the best wall time and the median wall
#    time, to the microsecond; the best processor time, to the millisecond)
#    and the system calls of each program.
# The baseline: the build in the directory BASELINE_BUILD (its
# nobrak/generator/Nobrak, vaskol/Vaskol, tavrin/app/Tavrin) when given, else
# the commit BASELINE_COMMIT (default 3b38b0f) built in a temporary directory.
# Set SINGLE_PILE_RUNS for the number of runs of each program.
# 4. the start of a program: an empty run of Tavrin (in an empty directory,
#    so that it stops at its missing input) against a trivial C++ program
#    built here with the compiler's defaults, each the median of 200 runs,
#    and their ratio.
# BENCHMARK_CORE is the core every timing runs on (default 0),
# BENCHMARK_PARTS the parts to run (default "1 2 3 4") and BUILD_JOBS the
# parallel jobs of the builds (default the number of processors).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
core=${BENCHMARK_CORE:-0}
parts=" ${BENCHMARK_PARTS:-1 2 3 4} "
jobs=${BUILD_JOBS:-$(nproc)}
part() { [[ "$parts" == *" $1 "* ]]; }
cmake --build build/release -j "$jobs" --target tavrin_load_loop_benchmark interface_file_read_benchmark \
  Nobrak Vaskol Tavrin process_start_benchmark
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
one_core() {
  if command -v taskset >/dev/null; then taskset -c "$core" "$@"; else "$@"; fi
}
echo "+++ machine load: $(uptime)"

# 1. The pile group.
part 1 && (cd "$work" && one_core "$root/build/release/tests/tavrin/solution/tavrin_load_loop_benchmark")

# 2. The interface-file readers.
if part 2; then
echo "Interface-file readers (best of several reads of each file)"
big="$work/big"
mkdir -p "$big"
for f in examples/jacket4-superstructure/JACKETM21.VRX examples/jacket4-superstructure/VASKOL.VRX; do
  name=$(basename "$f" .VRX)
  # About 10 MB of the file's cards one after the other.
  : > "$big/$name-10MB.VRX"
  copies=$((10000000 / $(stat -c %s "$f") + 1))
  for _ in $(seq "$copies"); do cat "$f"; done >> "$big/$name-10MB.VRX"
done
one_core "$root/build/release/tests/outside/vrx_model_reader/interface_file_read_benchmark" \
  examples/minimal/VASKOL.VRX examples/jacket4-superstructure/VASKOL.VRX \
  examples/jacket4-superstructure/JACKETM21.VRX "$big"/*.VRX
fi

# 3. The single pile, whole processes, against the baseline.
if part 3; then
if [ -n "${BASELINE_BUILD:-}" ]; then
  base="$BASELINE_BUILD"
else
  commit=${BASELINE_COMMIT:-3b38b0f}
  src="$work/baseline-src"
  mkdir -p "$src"
  git archive "$commit" | tar -x -C "$src"
  base="$work/baseline-build"
  echo "+++ building the baseline $commit in $base"
  cmake -S "$src" -B "$base" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$base" -j "$jobs" --target Nobrak Vaskol Tavrin >/dev/null
fi
runs=${SINGLE_PILE_RUNS:-5}
# The best wall time, the best processor time (user and system) and the
# median wall time in seconds of $runs runs of program $2 of build $1 in
# directory $3 (the inputs and the files of the programs before it there),
# as "wall cpu median". The wall time is taken to the microsecond (a run of
# the single pile is about 10 ms, where the shell's own timer counts whole
# milliseconds), the processor time to the millisecond.
best_time() {
  local build=$1 program=$2 dir=$3
  # The runs in one shell on the timing core, so that what is timed is the
  # program's own process (its fork, start, run and end), not a wrapper's.
  one_core bash -c '
    cd "$1" || exit 1
    TIMEFORMAT="%U %S"
    for _ in $(seq "$2"); do
      t0=$EPOCHREALTIME
      cpu=$( { time "$3" >/dev/null 2>&1; } 2>&1 )
      t1=$EPOCHREALTIME
      echo "$t0 $t1 $cpu"
    done' _ "$dir" "$runs" "$build/$program" |
    awk '{ printf "%.6f %s\n", $2 - $1, $3 + $4 }' | sort -g |
    awk '{ w[NR] = $1; if (NR == 1 || $2 < cpu) cpu = $2 }
      END { printf "%.6f %s %.6f\n", w[1], cpu, (NR % 2) ? w[(NR + 1) / 2] : (w[NR / 2] + w[NR / 2 + 1]) / 2 }'
}
syscalls() {
  local build=$1 program=$2 dir=$3
  if command -v strace >/dev/null; then
    (cd "$dir" && strace -f -c -o "$work/strace.txt" "$build/$program" >/dev/null 2>&1) || true
    awk '$NF == "total" { print $4 }' "$work/strace.txt"
  else
    echo "-"
  fi
}
echo "Single pile, 72 in tube, 60 m in 120 elements, API sand, one load vector (best of $runs runs)"
printf '  %-8s %10s %10s %7s %10s %10s %7s %9s %9s\n' program "base wall" "this wall" ratio "base cpu" "this cpu" ratio \
  "base calls" "this calls"
sum_bw=0 sum_tw=0 sum_bc=0 sum_tc=0 medians=()
add() { awk -v a="$1" -v b="$2" 'BEGIN { print a + b }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
for program in nobrak/generator/Nobrak vaskol/Vaskol tavrin/app/Tavrin; do
  for which in baseline this; do
    dir="$work/single-$which"
    mkdir -p "$dir"
    if [ "$program" = nobrak/generator/Nobrak ]; then cp scripts/benchmark-single-pile/*.INP "$dir/"; fi
  done
  read -r bw bc bm <<<"$(best_time "$base" "$program" "$work/single-baseline")"
  read -r tw tc tm <<<"$(best_time "$root/build/release" "$program" "$work/single-this")"
  medians+=("$(printf '  %-8s median wall %8.4f %8.4f  ratio %s' "${program##*/}" "$bm" "$tm" "$(ratio "$bm" "$tm")")")
  cb=$(syscalls "$base" "$program" "$work/single-baseline")
  ct=$(syscalls "$root/build/release" "$program" "$work/single-this")
  sum_bw=$(add "$sum_bw" "$bw"); sum_tw=$(add "$sum_tw" "$tw"); sum_bc=$(add "$sum_bc" "$bc"); sum_tc=$(add "$sum_tc" "$tc")
  printf '  %-8s %10.4f %10.4f %7s %10.3f %10.3f %7s %9s %9s\n' "${program##*/}" "$bw" "$tw" "$(ratio "$bw" "$tw")" \
    "$bc" "$tc" "$(ratio "$bc" "$tc")" "$cb" "$ct"
done
printf '  %-8s %10.4f %10.4f %7s %10.3f %10.3f %7s\n' chain "$sum_bw" "$sum_tw" "$(ratio "$sum_bw" "$sum_tw")" \
  "$sum_bc" "$sum_tc" "$(ratio "$sum_bc" "$sum_tc")"
printf '%s\n' "${medians[@]}"
echo "  (wall: the best of the runs, and the median below; calls: the system calls of one run, by strace -c)"
# The outputs of both builds, their time stamps set aside.
stamps() { sed -E 's/[0-9]{1,2}:[0-9]{1,2}(:[0-9]{1,2})?/hh:mm:ss/g; s/[0-9]{2}-[A-Za-z]{3}-[0-9]{4}/dd-mmm-yyyy/g' "$1"; }
for f in PILE.07 LOAD.09 VASKOL.VRX soil_talmo.fem soil_70.fem TAVRIN.LIS PileSoil.fem; do
  if cmp -s <(stamps "$work/single-baseline/$f") <(stamps "$work/single-this/$f"); then
    echo "  $f: the same as the baseline's (time stamps aside)"
  else
    echo "  $f: DIFFERS from the baseline's"
  fi
done
fi
# 4. The start of a program.
if part 4; then
printf '#include <iostream>\nint main() { std::cout << "trivial\\n"; }\n' >"$work/trivial.cpp"
"${CXX:-c++}" -O2 -o "$work/trivial" "$work/trivial.cpp"
mkdir "$work/empty-run"
(cd "$work/empty-run" && one_core "$root/build/release/tests/tavrin/app/process_start_benchmark" 200 \
  "$root/build/release/tavrin/app/Tavrin" "$work/trivial")
fi
echo "+++ machine load: $(uptime)"
