#!/usr/bin/env bash
# Builds the native tree (core, tests under ASan/UBSan, tools) and the Windows tree
# (MiraboClient.exe and its tests) after installing what is missing; "fuzz" builds the fuzz
# tree (the core and its libFuzzer targets, compiled by clang).
#   scripts/build.sh [native|windows|fuzz|all]   (default: all, which leaves out fuzz)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
what="${1:-all}"
jobs="$(nproc 2>/dev/null || echo 2)"
# MIRABO_BUILD_DIR picks another build folder (default: build).
b="${MIRABO_BUILD_DIR:-$root/build}"

"$root/scripts/setup.sh"

build_native() {
  cmake -S . -B "$b"/native -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" >/dev/null
  cmake --build "$b"/native -j "$jobs"
}

build_windows() {
  [ -x "$b"/native/tools/kana_table_gen ] || build_native
  # The Windows tests are discovered and run under Wine; keep Wine out of the home folder.
  export WINEPREFIX="$b/wine" WINEDEBUG=-all
  cmake -S . -B "$b"/windows -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DMIRABO_HOST_TOOLS_DIR="$b/native/tools" >/dev/null
  cmake --build "$b"/windows -j "$jobs"
}

build_fuzz() {
  cmake -S . -B "$b"/fuzz -DMIRABO_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" >/dev/null
  cmake --build "$b"/fuzz -j "$jobs"
}

case "$what" in
  native) build_native ;;
  windows) build_windows ;;
  fuzz) build_fuzz ;;
  all) build_native; build_windows ;;
  *) echo "usage: $0 [native|windows|fuzz|all]" >&2; exit 2 ;;
esac
