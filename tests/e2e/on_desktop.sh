#!/usr/bin/env bash
# Runs a Windows test program under Wine on a desktop borrowed from the end-to-end scenarios'
# (desktops.sh), or on one of its own when none can be had, and gives it back after: programs
# that show windows and take the keyboard run side by side so.
#   on_desktop.sh <program.exe> [arguments...]
#   MIRABO_E2E_DESKTOPS, MIRABO_WINE_TEMPLATE  as for the scenarios; MIRABO_PROBE empties the
#                      clipboard that an earlier user of the desktop left
set -uo pipefail
e2e_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$e2e_root/scripts/wine-env.sh"
source "$e2e_root/tests/e2e/desktops.sh"
e2e_log() { echo "[on_desktop] $*" >&2; }

export E2E_MARK="test.$$.$RANDOM"
own="$(mktemp -d "${TMPDIR:-/tmp}/mirabo-desktop.XXXXXX")"
finish() {
  if [ -n "$E2E_DESKTOP" ]; then e2e_desktop_give_back; else wine_env_stop; fi
  rm -rf "$own"
}
trap finish EXIT
unset DISPLAY WINEPREFIX
if [ -z "${MIRABO_E2E_DESKTOPS:-}" ] || ! e2e_desktop_take "$(basename "$1" .exe)"; then
  export WINE_ENV_DIR="$own/prefix" WINE_ENV_TEMPLATE="${MIRABO_WINE_TEMPLATE:-}" WINE_ENV_XVFB=1 \
    WINE_ENV_WM=openbox
  wine_env_start || { e2e_log "no desktop"; exit 1; }
elif [ -f "${MIRABO_PROBE:-}" ]; then
  timeout 30 wine "$MIRABO_PROBE" clipboard-empty >/dev/null 2>&1 </dev/null
fi
wine "$@"
code=$?
exit "$code"
