#!/usr/bin/env bash
# How far an example's element lengths are from their converged answer.
#
#   scripts/element_convergence.sh [-i TAVRIN-INPUT] [-p PILE-DIR] [-a ARGS] EXAMPLE-DIR
#
# Runs the chain (Nobrak, Vaskol when VASKOL.INP is there, Tavrin) on copies of
# EXAMPLE-DIR whose pile segments have 1, 2, 4 and 8 times the elements of
# NOBRAK.INP (the ELEMENTS column of the segment types; the segment lengths
# stay; the special pile node values move with their nodes), and takes from each listing, after the last increment of the last
# load vector:
#   - every pile head's lateral displacement sqrt(X-DSP^2 + Y-DSP^2) and its
#     axial one (Z-DSP) from "PILE HEAD GLOBAL RESULTING DISPLACEMENTS";
#   - the largest moment sqrt(XX^2 + YY^2) below any node of any pile of the
#     conditions along the piles (the print codes of the copies' increment
#     lines are set to print them at all nodes).
# The limit of each value is extrapolated by Richardson from the three finest
# runs (order p = log2((y2 - y4) / (y4 - y8)), limit y8 + (y8 - y4) / (2^p - 1);
# order 1, the order of the missing spring at the soil surface, when the
# differences do not fall monotonically) and every run's distance from it is
# printed in per cent.
#
# -i TAVRIN-INPUT  the analysis input of EXAMPLE-DIR to run (default TAVRIN.INP)
# -p PILE-DIR      take NOBRAK.INP and VASKOL.INP from PILE-DIR (the minimal
#                  example with the descriptions of examples/single-pile-rev5);
#                  the VASKOL.VRX and LOAD.09 of EXAMPLE-DIR are then not used
# -a ARGS          arguments of Tavrin (for example /fos)
# -s TYPES         multiply the elements of these segment types only (for
#                  example "1 3", the upper parts of the piles; default all):
#                  the limit is then that of ever shorter elements there, the
#                  other segments as they are
# -f FACTORS       the factors (default "1 2 4 8"; the first is the example's;
#                  a segment takes at most 450 elements, a pile 451 nodes, and
#                  with the Mindlin interaction a node at most 500 elements)
# The programs are those of build/release (BUILD_DIR to take others). The runs
# are kept under a temporary directory, named at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/release}
input=TAVRIN.INP
piles=
args=
factors="1 2 4 8"
types=
while getopts "i:p:a:f:s:" opt; do
  case $opt in
    i) input=$OPTARG ;;
    p) piles=$OPTARG ;;
    a) args=$OPTARG ;;
    f) factors=$OPTARG ;;
    s) types=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -eq 1 ] || { echo "usage: $0 [-i TAVRIN-INPUT] [-p PILE-DIR] [-a ARGS] [-f FACTORS] [-s TYPES] EXAMPLE-DIR" >&2; exit 2; }
example=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/element_convergence.XXXXXX")

results=()
for f in $factors; do
  dir="$work/x$f"
  mkdir -p "$dir"
  cp -r "$example/." "$dir/"
  if [ -n "$piles" ]; then
    cp "$piles/NOBRAK.INP" "$piles/VASKOL.INP" "$dir/"
    rm -f "$dir/VASKOL.VRX" "$dir/LOAD.09"
  fi
  cp "$dir/$input" "$dir/TAVRIN.INP.run"
  rm -f "$dir/PILE.07"
  # The element counts of the segment types (those of -s) times f. With every
  # segment refined, node k of the example becomes node (k - 1) f + 1 at the
  # same place, and the special pile node values follow it: a soil
  # displacement (code 3) or a temperature (code 4) covers the same length of
  # pile, a node spring (code 1) or load (code 2) stays on the nodes it was on.
  awk -v f="$f" -v types="$types" '
    BEGIN { n = split(types, t); for (k = 1; k <= n; ++k) only[t[k]] = 1 }
    /PILE SEGMENT TYPE DATA/ { seg = 1; print; next }
    /PILE GEOMETRY SECTION/ { seg = 0 }
    seg && $1 ~ /^[0-9]+$/ && NF >= 5 && $5 ~ /^[0-9]+$/ && (n == 0 || ($1 in only)) { $5 = $5 * f }
    /SPECIAL PILE NODE VALUES/ { snv = 1; print; next }
    snv && $1 ~ /^[0-9]+$/ && $1 == 0 { snv = 0 }
    snv && f != 1 && NF >= 5 && $1 ~ /^[0-9]+$/ && $3 ~ /^[0-9]+$/ && $4 ~ /^[0-9]+$/ && $5 ~ /^[0-9]+$/ {
      if (n > 0) {
        print "element_convergence: the special pile node values keep their node numbers with -s" > "/dev/stderr"
        print; next
      }
      if ($5 == 1 || $5 == 2) {
        first = $3; last = $4
        for (k = first; k <= last; ++k) { $3 = (k - 1) * f + 1; $4 = $3; print }
        next
      }
      $3 = ($3 - 1) * f + 1; $4 = ($4 - 1) * f + 1
    }
    { print }' "${piles:-$example}/NOBRAK.INP" > "$dir/NOBRAK.INP"
  # Head displacements (IPRT2 units digit) and the conditions along every pile
  # at all nodes (IPRT3 tens digit 1) after every increment.
  awk '
    /VEC +NINC|VEC +INC/ { inc = 1; print; next }
    inc && /^ *END/ { inc = 0 }
    inc && NF >= 8 && $1 ~ /^[0-9]+$/ { $4 = 1; $5 = 10 }
    { print }' "$dir/TAVRIN.INP.run" > "$dir/TAVRIN.INP"
  (
    cd "$dir"
    "$build/nobrak/generator/Nobrak" > nobrak.out 2>&1
    if [ -f VASKOL.INP ]; then "$build/vaskol/Vaskol" > vaskol.out 2>&1; fi
    # shellcheck disable=SC2086
    "$build/tavrin/app/Tavrin" $args > tavrin.out 2>&1
  ) || { echo "x$f: a program failed, see $dir" >&2; exit 1; }
  # One line per value: its name and the value.
  awk '
    /PILE HEAD GLOBAL RESULTING DISPLACEMENTS/ { n++; delete lat; delete ax; top = 0; head = 1; next }
    head && /PILE HEAD GLOBAL RESULTING FORCES/ { head = 0 }
    head && $1 ~ /^[0-9]+$/ && NF == 11 { lat[$1] = sqrt($6 * $6 + $7 * $7); ax[$1] = $8; next }
    /CONDITIONS ALONG PILE/ { cond = 1; head = 0; next }
    cond && NF == 14 && $1 ~ /^[0-9]+$/ && $12 ~ /E/ {
      m = sqrt($12 * $12 + $13 * $13); if (m > top) top = m
    }
    END {
      for (p in lat) printf "head%s-lateral %s\n", p, lat[p]
      for (p in ax) printf "head%s-axial %s\n", p, ax[p]
      printf "largest-moment %s\n", top
    }' "$dir/TAVRIN.LIS" | sort > "$dir/values.txt"
  results+=("$dir/values.txt")
done

echo "factors: $factors (runs in $work)"
paste "${results[@]}" | awk -v nf="$(echo "$factors" | wc -w)" '
  {
    name = $1
    for (k = 1; k <= nf; ++k) y[k] = $(2 * k)
    scale = 0
    for (k = 1; k <= nf; ++k) { a = y[k] < 0 ? -y[k] : y[k]; if (a > scale) scale = a }
    if (scale < 1e-12) next
    p = 1; note = ""
    if (nf >= 3) {
      d1 = y[nf - 1] - y[nf - 2]; d2 = y[nf] - y[nf - 1]
      if (d1 != 0 && d2 != 0 && d2 / d1 > 0 && d2 / d1 < 1) p = log(d1 / d2) / log(2)
      else note = " (order 1 taken)"
    }
    limit = y[nf] + (y[nf] - y[nf - 1]) / (2 ^ p - 1)
    printf "%-18s limit %11.4e  order %4.2f%s\n", name, limit, p, note
    line = ""
    for (k = 1; k <= nf; ++k) line = line sprintf("  %11.4e (%+6.2f %%)", y[k], limit == 0 ? 0 : 100 * (y[k] - limit) / (limit < 0 ? -limit : limit))
    print "   " line
  }'
