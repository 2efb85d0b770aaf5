#!/usr/bin/env bash
# Builds an optimised native tree without sanitizers and runs every benchmark program in it
# (targets named *_benchmark), or only those whose name contains the first argument.
#   scripts/bench.sh [name]    build and run
#   scripts/bench.sh --build   build only (./test does, so that the optimised tree keeps building)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
b="${MIRABO_BUILD_DIR:-$root/build}/release"
"$root/scripts/setup.sh"
cmake -S . -B "$b" -DCMAKE_BUILD_TYPE=Release -DMIRABO_SANITIZE=OFF >/dev/null
cmake --build "$b" -j "${jobs:-$(nproc 2>/dev/null || echo 2)}"
[ "${1:-}" = --build ] && exit 0
find "$b" -type f -name "*${1:-}*_benchmark" -perm -u+x | sort | while read -r program; do
  echo "== $(basename "$program")"
  "$program"
done
