#!/usr/bin/env bash
# Installs the Debian packages the suite needs, when they are missing.
# Only what the build links: the serial OpenBLAS (its libraries, linked by
# their paths, and the cblas.h it registers) and LAPACKE. Not the
# libopenblas-dev metapackage: beside the serial build it leaves the
# development links of the default directory on one variant and the run-time
# links on another, so that "-llapacke -lopenblas" no longer links there.
# ccache is the compiler cache the build uses when it is there (a rebuild
# compiles only what changed); the build works without it.
set -euo pipefail
pkgs=(cmake make g++ gfortran libgtest-dev libcctbx-dev libopenblas-serial-dev liblapacke-dev ccache)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "+++ installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y "${missing[@]}"
fi
