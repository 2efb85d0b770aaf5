# Desktops kept running between scenarios (sourced by harness.sh). Booting a Wine prefix on a
# fresh display costs a scenario about 2 s and more CPU than most scenarios spend on the program,
# so a scenario borrows a desktop that an earlier one left: its own display, window manager,
# prefix and wineserver, used by one scenario at a time (a lock per desktop). What a scenario
# leaves behind ends with it: every process it started carries its mark (E2E_MARK) and is
# killed when it gives the desktop back, and the clipboard is emptied before the next one starts.
# A scenario that changes the desktop itself (the prefix's DPI, its drives, the keyboard map)
# spoils it (e2e_desktop_spoil), and the desktop is stopped instead of passed on.
#   MIRABO_E2E_DESKTOPS  the folder of the desktops (one ctest run's); unset: every scenario
#                        starts a desktop of its own
# tests/e2e/stop_desktops.sh stops them all at the end of the run.

E2E_DESKTOP=""       # the borrowed desktop's folder, or empty for a desktop of the scenario's own
E2E_DESKTOP_LOCK=""  # the file descriptor holding its lock
E2E_DESKTOP_MAX=16   # desktops at most; a scenario finding none free starts its own

# e2e_desktop_take [<user>]: borrows a free desktop (booting it when it is not running) and points
# DISPLAY and WINEPREFIX at it; false when none can be had. The user's name (the scenario's by
# default) is logged by the next one to borrow the desktop.
e2e_desktop_take() {
  local pool="$MIRABO_E2E_DESKTOPS" n fd
  mkdir -p "$pool" || return 1
  for ((n = 1; n <= E2E_DESKTOP_MAX; n++)); do
    exec {fd}>"$pool/$n.lock" || continue
    if flock -n "$fd"; then
      E2E_DESKTOP="$pool/$n" E2E_DESKTOP_LOCK=$fd
      break
    fi
    exec {fd}>&-
  done
  [ -n "$E2E_DESKTOP" ] || return 1
  if e2e_desktop_running && e2e_desktop_enter; then
    e2e_log "on desktop $n, after $(cat "$E2E_DESKTOP/last" 2>/dev/null)"
  else
    e2e_desktop_stop "$E2E_DESKTOP"
    e2e_desktop_boot && e2e_desktop_enter || { e2e_desktop_give_back; return 1; }
    e2e_log "on desktop $n, booted"
  fi
  echo "${E2E_NAME:-$1}" >"$E2E_DESKTOP/last"
}

# The desktop's file: its display, the processes that make it and the template it was made from.
e2e_desktop_running() {
  [ -f "$E2E_DESKTOP/desktop" ] || return 1
  local display pids stamp pid
  { read -r display; read -r pids; read -r stamp; } <"$E2E_DESKTOP/desktop"
  [ "$stamp" = "$(e2e_desktop_stamp)" ] || return 1
  for pid in $pids; do kill -0 "$pid" 2>/dev/null || return 1; done
}

e2e_desktop_stamp() { cat "$MIRABO_WINE_TEMPLATE/.mirabo-stamp" 2>/dev/null; }

# Boots the desktop in a session of its own, with no descriptor of the scenario's (its output,
# the lock), so that it outlives the scenario and holds nothing of it.
e2e_desktop_boot() {
  local dir="$E2E_DESKTOP"
  rm -rf "$dir" && mkdir -p "$dir" || return 1
  E2E_MARK="desktop.$BASHPID.$RANDOM" setsid -w bash -c '
    source "$1/scripts/wine-env.sh"
    unset DISPLAY WINE_ENV_MANAGED WINE_ENV_SCREEN
    export WINE_ENV_DIR="$2/prefix" WINE_ENV_TEMPLATE="$3" WINE_ENV_XVFB=1 WINE_ENV_WM=openbox
    wine_env_start || exit 1
    # "wineserver -p" goes into the background itself: the server is the one of this prefix.
    server=""
    for pid in $(pgrep -x wineserver64) $(pgrep -x wineserver); do
      grep -qsxzF "WINEPREFIX=$WINEPREFIX" "/proc/$pid/environ" && server=$pid
    done
    [ -n "$server" ] || exit 1
    printf "%s\n%s\n%s\n" "$DISPLAY" "$WINE_ENV_XVFB_PID $WINE_ENV_WM_PID $server" \
      "$(cat "$3/.mirabo-stamp" 2>/dev/null)" >"$2/desktop.new" && mv "$2/desktop.new" "$2/desktop"
  ' _ "$e2e_root" "$dir" "${MIRABO_WINE_TEMPLATE:-}" </dev/null >"$dir/boot.log" 2>&1 \
    {E2E_DESKTOP_LOCK}>&-
  [ -f "$dir/desktop" ] || { e2e_log "no desktop booted: $(cat "$dir/boot.log")"; return 1; }
}

# Points the scenario at the borrowed desktop as a fresh one is: no modifier key held down, the
# pointer in the middle of the screen, where no window the last scenario opened had it hover
# (e2e_setup and on_desktop.sh empty the clipboard).
e2e_desktop_enter() {
  local display width height
  read -r display <"$E2E_DESKTOP/desktop"
  export DISPLAY="$display" WINEPREFIX="$E2E_DESKTOP/prefix"
  wine_env_exports
  read -r width height < <(xdotool getdisplaygeometry 2>/dev/null) || return 1
  xdotool keyup ctrl alt shift super mousemove $((width / 2)) $((height / 2)) >/dev/null 2>&1
}

# e2e_desktop_spoil: the scenario changes the desktop itself; it is stopped when given back.
e2e_desktop_spoil() {
  [ -n "$E2E_DESKTOP" ] && touch "$E2E_DESKTOP/spoiled"
  return 0
}

# e2e_desktop_give_back: ends every process the scenario started (the window manager's and
# Wine's own stay) and hands the desktop to the next scenario, or stops it when spoiled.
e2e_desktop_give_back() {
  [ -n "$E2E_DESKTOP" ] || return 0
  e2e_desktop_end_marked
  if [ -f "$E2E_DESKTOP/spoiled" ]; then e2e_desktop_stop "$E2E_DESKTOP"; fi
  flock -u "$E2E_DESKTOP_LOCK"
  exec {E2E_DESKTOP_LOCK}>&-
  E2E_DESKTOP="" E2E_DESKTOP_LOCK=""
}

# Kills the processes bearing this scenario's mark, but for its own shell.
e2e_desktop_end_marked() {
  local pids pid i
  pids=$(e2e_desktop_marked)
  [ -n "$pids" ] || return 0
  kill -KILL $pids 2>/dev/null
  for i in $(seq 1 40); do
    pids=$(e2e_desktop_marked)
    [ -n "$pids" ] || return 0
    sleep 0.05
  done
  e2e_log "processes left on the desktop: $pids"
}

e2e_desktop_marked() {
  local file pid self=$$ sub=$BASHPID
  # grep itself goes without the mark, or it would find itself.
  env -u E2E_MARK grep -lsxzF "E2E_MARK=$E2E_MARK" /proc/[0-9]*/environ 2>/dev/null |
    while read -r file; do
      pid=${file#/proc/}
      pid=${pid%/environ}
      [ "$pid" = "$self" ] || [ "$pid" = "$sub" ] || [ "$pid" = "$BASHPID" ] || echo "$pid"
    done
}

# e2e_desktop_stop <folder>: stops a desktop (its prefix's Wine, window manager and display) and
# removes it.
e2e_desktop_stop() {
  local dir="$1" display pids stamp
  if [ -f "$dir/desktop" ]; then
    { read -r display; read -r pids; read -r stamp; } <"$dir/desktop"
    WINEPREFIX="$dir/prefix" timeout 30 wineserver -k >/dev/null 2>&1
    kill $pids 2>/dev/null
  fi
  rm -rf "$dir"
}
