# Sourced by ./run, ./test and the end-to-end tests: a Wine prefix with a Japanese locale, on the
# caller's X display or on a virtual one of our own with a window manager, as users have.
# Call wine_env_start, then wine_env_stop when done.
#   WINE_ENV_DIR       where the prefix lives (default: $MIRABO_BUILD_DIR/wine, or build/wine)
#   WINE_ENV_TEMPLATE  a prefix made by wine_env_make_prefix to copy when WINE_ENV_DIR has none
#                      (much faster than making one)
#   WINE_ENV_XVFB      1 to start a virtual display even when DISPLAY is set
#   WINE_ENV_SCREEN    the virtual display's size (default 1280x1024x24; a display at 200 %
#                      wants the room of a large monitor)
#   WINE_ENV_WM        on a display of our own: openbox (default), none, or another window
#                      manager's program that manages the screen once started
#   WINE_ENV_MANAGED   N to turn Wine's managed windows off in the prefix (only for a display
#                      without a window manager, where managed windows stall every hide 2 s)

wine_env_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

wine_env_exports() {
  # Without the menu builder, which would only put Wine's programs into the desktop's menus.
  export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
}

# wine_env_wait <tries of 0.1 s> <command...>: true as soon as the command succeeds.
wine_env_wait() {
  local tries="$1" i
  shift
  for ((i = 0; i < tries; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# Starts Xvfb on a free display (it writes the number itself) and exports DISPLAY.
wine_env_start_display() {
  local numberFile
  numberFile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${WINE_ENV_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
  WINE_ENV_XVFB_PID=$!
  wine_env_wait 300 test -s "$numberFile" ||
    { echo "wine-env: Xvfb did not start" >&2; rm -f "$numberFile"; return 1; }
  export DISPLAY=":$(tr -dc 0-9 <"$numberFile")"
  rm -f "$numberFile"
  wine_env_wait 300 xdpyinfo || { echo "wine-env: display $DISPLAY does not answer" >&2; return 1; }
}

# Starts the window manager on our display and waits until it manages the screen; a start that
# fails is tried again, and a last failure shows what it said.
wine_env_start_wm() {
  local log try i
  log=$(mktemp)
  for try in 1 2 3; do
    if [ "$WINE_ENV_WM" = openbox ]; then
      openbox --sm-disable >"$log" 2>&1 </dev/null &
    else
      "$WINE_ENV_WM" >"$log" 2>&1 </dev/null &
    fi
    WINE_ENV_WM_PID=$!
    for i in $(seq 1 300); do
      if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
        rm -f "$log"
        return 0
      fi
      kill -0 "$WINE_ENV_WM_PID" 2>/dev/null || break
      sleep 0.1
    done
    kill "$WINE_ENV_WM_PID" 2>/dev/null
    wait "$WINE_ENV_WM_PID" 2>/dev/null
  done
  WINE_ENV_WM_PID=""
  echo "wine-env: $WINE_ENV_WM did not start on $DISPLAY: $(cat "$log")" >&2
  rm -f "$log"
  return 1
}

# wine_env_make_prefix: a new prefix in $WINEPREFIX with the Japanese UI fonts substituted and
# Wine's own caption button font.
wine_env_make_prefix() {
  mkdir -p "$WINEPREFIX"
  timeout 180 wineboot -i >/dev/null 2>&1 || true
  timeout 60 wineserver -w || true
  wine_env_add_marlett
  wine_env_import_fonts
  timeout 60 wineserver -w || true
}

# Debian's Wine does not look into fonts-wine's folder, so without this the caption buttons show
# the letters "0 1 r" instead of Marlett's symbols.
wine_env_add_marlett() {
  local fonts="$WINEPREFIX/drive_c/windows/Fonts"
  [ -f /usr/share/wine/fonts/marlett.ttf ] && mkdir -p "$fonts" &&
    cp /usr/share/wine/fonts/marlett.ttf "$fonts/" || true
}

wine_env_import_fonts() {
  timeout 30 wine regedit /S "$(winepath -w "$wine_env_root/scripts/wine-fonts.reg" 2>/dev/null)" \
    >/dev/null 2>&1 </dev/null || true
}

# wine_env_copy_prefix <template> <dir>: the template's big binaries are shared by hard links (Wine
# never writes them); everything else, the registry above all, is copied.
wine_env_copy_prefix() {
  cp -a --link "$1" "$2" || return 1
  (cd "$2" && find . -type f ! -regex '.*\.\(dll\|exe\|drv\|sys\|nls\|acm\|ocx\|cpl\|tlb\|ax\|ds\|msstyles\|ttf\|ttc\|fon\|com\|vxd\|[a-z]*16\)' \
    -print0 | while IFS= read -r -d '' f; do cp --remove-destination -p "$1/$f" "$f"; done)
}

wine_env_start() {
  export WINEPREFIX="${WINE_ENV_DIR:-${MIRABO_BUILD_DIR:-$wine_env_root/build}/wine}"
  wine_env_exports
  WINE_ENV_XVFB_PID="" WINE_ENV_WM_PID=""
  if [ -z "${DISPLAY:-}" ] || [ "${WINE_ENV_XVFB:-0}" = 1 ]; then
    wine_env_start_display || return 1
    WINE_ENV_WM="${WINE_ENV_WM:-openbox}"
    if [ "$WINE_ENV_WM" != none ]; then wine_env_start_wm || return 1; fi
  fi
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    if [ -n "${WINE_ENV_TEMPLATE:-}" ] && [ -f "$WINE_ENV_TEMPLATE/system.reg" ]; then
      rm -rf "$WINEPREFIX"
      wine_env_copy_prefix "$WINE_ENV_TEMPLATE" "$WINEPREFIX" || return 1
    else
      wine_env_make_prefix
    fi
  fi
  wineserver -p >/dev/null 2>&1 &
  WINE_ENV_SERVER_PID=$!
  # A prefix of an older set-up lacks the font substitutes.
  grep -q '^"MS UI Gothic"="IPAPGothic"' "$WINEPREFIX/system.reg" 2>/dev/null || wine_env_import_fonts
  [ -f "$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf" ] || wine_env_add_marlett
  if [ "${WINE_ENV_MANAGED:-}" = N ]; then
    timeout 30 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
      >/dev/null 2>&1 </dev/null || true
  elif grep -q '^"Managed"="N"' "$WINEPREFIX/user.reg" 2>/dev/null; then
    # A prefix of an older set-up had managed windows off.
    timeout 30 wine reg delete 'HKCU\Software\Wine\X11 Driver' /v Managed /f \
      >/dev/null 2>&1 </dev/null || true
  fi
  # Start Wine's background services now, detached from our output: started by a later wine
  # command they would inherit its stdout and keep a reading pipe open for ever.
  timeout 120 wine wineboot >/dev/null 2>&1 </dev/null || true
}

wine_env_stop() {
  wineserver -k >/dev/null 2>&1 || true
  local pid
  for pid in "${WINE_ENV_SERVER_PID:-}" "${WINE_ENV_WM_PID:-}" "${WINE_ENV_XVFB_PID:-}"; do
    [ -n "$pid" ] || continue
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  WINE_ENV_SERVER_PID="" WINE_ENV_WM_PID="" WINE_ENV_XVFB_PID=""
}
