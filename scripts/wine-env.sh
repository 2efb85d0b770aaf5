# Sourced by ./run, ./test and the end-to-end tests: a Wine prefix with a Japanese locale on a
# virtual X display of our own. Call wine_env_start, then wine_env_stop when done.
#   WINE_ENV_DIR   where the prefix lives (default: $MIRABO_BUILD_DIR/wine, or build/wine)
#   WINE_ENV_XVFB  1 to start a virtual display even when DISPLAY is set (default when unset)

wine_env_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

wine_env_start() {
  export WINEPREFIX="${WINE_ENV_DIR:-${MIRABO_BUILD_DIR:-$wine_env_root/build}/wine}"
  export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  WINE_ENV_XVFB_PID=""
  if [ -z "${DISPLAY:-}" ] || [ "${WINE_ENV_XVFB:-0}" = 1 ]; then
    # Xvfb picks a free display itself and writes its number to the file.
    local numberFile
    numberFile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
    WINE_ENV_XVFB_PID=$!
    local i
    for i in $(seq 1 100); do
      [ -s "$numberFile" ] && break
      sleep 0.1
    done
    [ -s "$numberFile" ] || { echo "wine-env: Xvfb did not start" >&2; rm -f "$numberFile"; return 1; }
    export DISPLAY=":$(tr -dc 0-9 <"$numberFile")"
    rm -f "$numberFile"
    for i in $(seq 1 100); do
      xdpyinfo >/dev/null 2>&1 && break
      sleep 0.1
    done
  fi
  mkdir -p "$WINEPREFIX"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    timeout 180 wineboot -i >/dev/null 2>&1 || true
    timeout 60 wineserver -w || true
    # Without a window manager every hide or destroy of a top-level window would stall 2 s.
    timeout 30 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 || true
    timeout 60 wineserver -w || true
  fi
  wineserver -p >/dev/null 2>&1 &
  WINE_ENV_SERVER_PID=$!
  # Start Wine's background services now, detached from our output: started by a later wine
  # command they would inherit its stdout and keep a reading pipe open for ever.
  timeout 120 wine wineboot >/dev/null 2>&1 </dev/null || true
}

wine_env_stop() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "${WINE_ENV_SERVER_PID:-}" ]; then
    kill "$WINE_ENV_SERVER_PID" 2>/dev/null || true
    wait "$WINE_ENV_SERVER_PID" 2>/dev/null || true
    WINE_ENV_SERVER_PID=""
  fi
  if [ -n "${WINE_ENV_XVFB_PID:-}" ]; then
    kill "$WINE_ENV_XVFB_PID" 2>/dev/null || true
    wait "$WINE_ENV_XVFB_PID" 2>/dev/null || true
    WINE_ENV_XVFB_PID=""
  fi
}
