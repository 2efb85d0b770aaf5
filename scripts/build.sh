#!/usr/bin/env bash
# Builds the native tree (core, tests under ASan/UBSan, tools) and the Windows tree
# (MiraboClient.exe and its tests) after installing what is missing.
#   scripts/build.sh [native|windows|all|program]   (default: all)
# program builds only what the program needs: MiraboClient.exe and its dictionary, with the two
# generators of the native tree they are made with.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
what="${1:-all}"
jobs="${jobs:-$(nproc 2>/dev/null || echo 2)}"
# MIRABO_BUILD_DIR picks another build folder (default: build).
b="${MIRABO_BUILD_DIR:-$root/build}"

"$root/scripts/setup.sh"

host_tools=(kana_table_gen dict_compile)

configure_native() {
  cmake -S . -B "$b"/native -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" >/dev/null
}

build_native() {
  configure_native
  cmake --build "$b"/native -j "$jobs"
}

configure_windows() {
  local tool
  for tool in "${host_tools[@]}"; do
    if [ ! -x "$b/native/tools/$tool" ]; then
      configure_native
      cmake --build "$b"/native -j "$jobs" --target "${host_tools[@]}"
      break
    fi
  done
  # The Windows tests are discovered and run under Wine; keep Wine out of the home folder.
  export WINEPREFIX="$b/wine" WINEDEBUG=-all
  cmake -S . -B "$b"/windows -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DMIRABO_HOST_TOOLS_DIR="$b/native/tools" >/dev/null
}

build_windows() {
  configure_windows
  cmake --build "$b"/windows -j "$jobs"
}

build_program() {
  configure_windows
  cmake --build "$b"/windows -j "$jobs" --target MiraboClient reading_dictionary
}

case "$what" in
  native) build_native ;;
  windows) build_windows ;;
  all) build_native; build_windows ;;
  program) build_program ;;
  *) echo "usage: $0 [native|windows|all|program]" >&2; exit 2 ;;
esac
