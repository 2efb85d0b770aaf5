#!/usr/bin/env bash
# Builds an optimised native tree without sanitizers and runs every benchmark program in it
# (targets named *_benchmark), or only those whose name contains the first argument.
#   scripts/bench.sh [name]    build and run
#   scripts/bench.sh --build   build only (as ./test builds it, with every other tree)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
b="${MIRABO_BUILD_DIR:-$root/build}/release"
# The same tree ./test builds (and takes the generators from).
"$root/scripts/build.sh" release
[ "${1:-}" = --build ] && exit 0
find "$b" -type f -name "*${1:-}*_benchmark" -perm -u+x | sort | while read -r program; do
  echo "== $(basename "$program")"
  "$program"
done
