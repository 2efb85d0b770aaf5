#!/usr/bin/env bash
# Runs the full-disk cases of a Windows test program under Wine on a volume that is nearly full:
# a small tmpfs mounted where the program keeps the file under test.
#   full_disk.sh <test.exe> <gtest filter> beside|docs
# beside: the program itself runs from the small volume (Record.bin lies beside it);
# docs: only its Docs folder is the small volume. Mounting needs root: elsewhere the cases are
# reported as skipped (exit 77).
set -euo pipefail
exe="$1" filter="$2" where="$3"
work="$(mktemp -d)"
mounted=""
cleanup() {
  cd /
  if [ -n "$mounted" ]; then umount "$mounted" || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

exeBytes=$(stat -c %s "$exe")
case "$where" in
  beside) target="$work/run"; size=$(( (exeBytes / 4096 + 96) * 4096 )) ;;
  docs) target="$work/run/Docs"; size=$(( 256 * 1024 )) ;;
  *) echo "usage: $0 <test.exe> <filter> beside|docs" >&2; exit 2 ;;
esac
mkdir -p "$target"
if [ "$(id -u)" != 0 ] || ! mount -t tmpfs -o "size=$size" tmpfs "$target" 2>/dev/null; then
  echo "full disk: cannot mount a small volume here; skipped"
  exit 77
fi
mounted="$target"
cp "$exe" "$work/run/"
cd "$work/run"
wine "./$(basename "$exe")" --gtest_filter="$filter" 2>&1 | tee "$work/out.txt"
status=${PIPESTATUS[0]}
# The cases skip themselves on a roomy volume: make sure they really ran here.
if grep -q "SKIPPED" "$work/out.txt"; then
  echo "full disk: the cases did not find a small volume" >&2
  exit 1
fi
exit "$status"
