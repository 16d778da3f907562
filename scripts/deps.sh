#!/usr/bin/env bash
# Installs the Debian packages the suite needs, when they are missing.
set -euo pipefail
pkgs=(cmake make g++ gfortran libgtest-dev libcctbx-dev libopenblas-dev libopenblas-serial-dev liblapacke-dev)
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
