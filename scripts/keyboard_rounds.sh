#!/usr/bin/env bash
# Rounds of notepad → start key → typing under Wine with every CPU busy (tests/e2e/keyboard_rounds.sh),
# on the Windows build's exe and probe; prints how many rounds lost no key.
#   ROUNDS=30 BUSY=<CPUs> scripts/keyboard_rounds.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
b="${MIRABO_BUILD_DIR:-$root/build}/windows"
export MIRABO_EXE="$b/app/MiraboClient.exe" MIRABO_PROBE="$b/tests/e2e/mirabo_probe.exe"
template="$b/tests/e2e/prefix-template"
[ -d "$template" ] && export MIRABO_WINE_TEMPLATE="$template"
exec bash "$root/tests/e2e/keyboard_rounds.sh"
