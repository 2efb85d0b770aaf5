#!/usr/bin/env bash
# Builds the native tree (core, tests under ASan/UBSan, tools) and the Windows tree
# (MiraboClient.exe and its tests) after installing what is missing; "fuzz" builds the fuzz
# tree (the core and its libFuzzer targets, compiled by clang).
#   scripts/build.sh [native|windows|all|program|fuzz|release|test]   (default: all, without fuzz)
# program builds only what the program needs: MiraboClient.exe and its dictionary, with the two
# generators it is made with (from the optimised tree, build/release). test builds every tree
# ./test needs (native, release, fuzz, Windows) at once, sharing one pool of jobs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
what="${1:-all}"
jobs="${jobs:-$(nproc 2>/dev/null || echo 2)}"
# MIRABO_BUILD_DIR picks another build folder (default: build).
b="${MIRABO_BUILD_DIR:-$root/build}"

"$root/scripts/setup.sh"

host_tools=(kana_table_gen dict_compile screen_grab bind_keys)

# configure <tree> <options...>: CMake configures a tree once, and again only when its options
# change; a build runs CMake again itself when a CMakeLists.txt or a file it reads changes.
configure() {
  local tree="$1" stamp
  shift
  stamp="$tree/.mirabo-configured"
  if [ -f "$tree/CMakeCache.txt" ] && [ "$(cat "$stamp" 2>/dev/null)" = "$*" ]; then return 0; fi
  rm -f "$stamp"
  cmake -S . -B "$tree" "$@" >/dev/null
  printf '%s' "$*" >"$stamp"
}

configure_native() {
  configure "$b"/native -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1"
}

build_native() {
  configure_native
  cmake --build "$b"/native -j "$jobs"
}

# The generators run optimised and without sanitizers (the dictionary takes 3 s instead of 12);
# the native tree still builds and tests its own sanitized copies.
build_host_tools() {
  configure_release
  cmake --build "$b"/release -j "$jobs" --target "${host_tools[@]}"
}

configure_release() {
  configure "$b"/release -DCMAKE_BUILD_TYPE=Release -DMIRABO_SANITIZE=OFF
}

configure_windows() {
  # The Windows tests are discovered and run under Wine; keep Wine out of the home folder.
  export WINEPREFIX="$b/wine" WINEDEBUG=-all
  configure "$b"/windows -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DMIRABO_HOST_TOOLS_DIR="$b/release/tools"
}

build_windows() {
  build_host_tools
  configure_windows
  cmake --build "$b"/windows -j "$jobs"
}

build_program() {
  build_host_tools
  configure_windows
  cmake --build "$b"/windows -j "$jobs" --target MiraboClient reading_dictionary
}

configure_fuzz() {
  configure "$b"/fuzz -DMIRABO_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1"
}

build_fuzz() {
  configure_fuzz
  cmake --build "$b"/fuzz -j "$jobs"
}

# Every tree at once under one make, so that one tree's slow last steps (a link, the dictionary)
# leave the other trees the CPUs, with never more than $jobs jobs in all. The release tree's
# generators come first: the Windows tree needs them, and two builds never share a tree.
build_test_trees() {
  configure_native & local native=$!
  configure_release & local release=$!
  configure_fuzz & local fuzz=$!
  wait "$native" && wait "$release" && wait "$fuzz"
  configure_windows
  local tree
  {
    echo ".PHONY: native release fuzz windows host-tools"
    for tree in native release fuzz windows; do
      printf '%s:%s\n\t+cmake --build "%s"\n' "$tree" \
        "$([ "$tree" = windows ] || [ "$tree" = release ] && echo ' host-tools')" "$b/$tree"
    done
    printf 'host-tools:\n\t+cmake --build "%s" --target %s\n' "$b/release" "${host_tools[*]}"
  } >"$b/trees.mk"
  make --no-print-directory -j "$jobs" -f "$b/trees.mk" native release fuzz windows
}

case "$what" in
  native) build_native ;;
  windows) build_windows ;;
  fuzz) build_fuzz ;;
  release) configure_release; cmake --build "$b"/release -j "$jobs" ;;
  test) build_test_trees ;;
  all) build_native; build_windows ;;
  program) build_program ;;
  *) echo "usage: $0 [native|windows|all|program|fuzz|release|test]" >&2; exit 2 ;;
esac
