#!/usr/bin/env bash
# Makes the Wine prefix that every end-to-end scenario copies, unless the one in <folder> was
# made by the same Wine from the same set-up.
#   make_template.sh <folder>
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
folder="$1"
stamp="$( (wine --version 2>/dev/null; cat "$root/scripts/wine-env.sh" "$root/scripts/wine-fonts.reg" "$0") | sha256sum)"
if [ -f "$folder/system.reg" ] && [ "$(cat "$folder/.mirabo-stamp" 2>/dev/null)" = "$stamp" ]; then
  exit 0
fi
rm -rf "$folder"
source "$root/scripts/wine-env.sh"
unset DISPLAY
WINE_ENV_DIR="$folder" WINE_ENV_XVFB=1 WINE_ENV_WM=none wine_env_start
wine_env_stop
[ -f "$folder/system.reg" ] || { echo "make_template: wineboot made no prefix" >&2; exit 1; }
echo "$stamp" >"$folder/.mirabo-stamp"
