#!/usr/bin/env bash
# The solution reaches the results through their interfaces only: every
# header of tavrin/results that a file of tavrin/solution includes is an
# interface (I<Name>.hpp). Lists the includes that break it and fails.
set -euo pipefail
root=${1:?usage: $0 <source directory>}
bad=$(grep -rnE '#[[:space:]]*include[[:space:]]*["<]tavrin/results/' "$root/tavrin/solution" |
      grep -vE '["<]tavrin/results/I[A-Z][A-Za-z0-9]*\.hpp[">]' || true)
if [ -n "$bad" ]; then
  echo "tavrin/solution includes concrete results headers:"
  echo "$bad"
  exit 1
fi
echo "tavrin/solution includes only results interfaces"
