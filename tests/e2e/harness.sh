# The end-to-end harness: sourced by every scenario in scenarios/. It gives the scenario a desktop
# of its own (a virtual X display with openbox, as users have, and a Wine prefix copied from a
# template), starts one MiraboClient.exe in a throwaway folder, drives it with X keys and clicks,
# reads it back through the probe program and screenshots, and stops what it started. A desktop
# of the usual kind is borrowed from those the run keeps (desktops.sh) and given back cleared;
# scenarios run side by side, each on a desktop of its own.
#
# Environment (set by ctest; see CMakeLists.txt):
#   MIRABO_EXE        the built MiraboClient.exe (its folder's *.dic files are copied beside it)
#   MIRABO_PROBE      the built probe program
#   MIRABO_SCREEN_GRAB  the build machine's screenshot program (tools/screen_grab); without it
#                     screenshots are taken with ImageMagick's import
#   MIRABO_BIND_KEYS  the build machine's program that puts characters on spare keys
#                     (tools/bind_keys), for typing text beyond ASCII
#   MIRABO_WINE_TEMPLATE  a prefix to copy (tests/e2e/make_template.sh); without it the scenario
#                     makes a prefix of its own (slower: seconds)
#   E2E_WM            another window manager to try the scenarios under (default: openbox)
#   MIRABO_E2E_DESKTOPS  the run's desktops to borrow (desktops.sh); unset, each scenario boots
#                     one of its own
#   MIRABO_E2E_ARTIFACTS  where screenshots and the program's folder are kept after a failure
#                     (or always, with E2E_KEEP=1)
set -uo pipefail

e2e_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$e2e_root/scripts/wine-env.sh"
source "$e2e_root/tests/e2e/desktops.sh"
E2E_NAME="$(basename "$0" .sh)"
E2E_TMP=""          # the scenario's own folder: prefix and program folder
E2E_DIR=""          # the program's throwaway folder
E2E_PID=""          # the wine process of the program
E2E_FAILED=0
E2E_X=0 E2E_Y=0 E2E_W=0 E2E_H=0   # client area on the screen, set by e2e_start
E2E_XID=""          # the X window of the main window
E2E_SHOT=""         # raw RGB of the last screenshot of the client area
E2E_TIMEOUT=10      # seconds a wait for something the user would see may take
E2E_START_TIMEOUT=30  # seconds another Wine program may take to start on a loaded machine

e2e_log() { echo "[$E2E_NAME] $*" >&2; }

e2e_fail() {
  e2e_log "FAIL: $*"
  E2E_FAILED=1
}

# e2e_expect_eq <actual> <expected> <what>
e2e_expect_eq() {
  if [ "$1" != "$2" ]; then e2e_fail "$3: got '$1', expected '$2'"; else e2e_log "ok: $3"; fi
}

# Stops the scenario at once (for a failure that makes the rest meaningless).
e2e_abort() {
  e2e_fail "$*"
  exit 1
}

e2e_cleanup() {
  local code=$?
  if [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null; then
    e2e_probe close >/dev/null 2>&1
    e2e_wait_exit 5 || { kill "$E2E_PID" 2>/dev/null; wait "$E2E_PID" 2>/dev/null; }
  fi
  if [ "$E2E_FAILED" = 1 ] || [ "$code" != 0 ] || [ "${E2E_KEEP:-0}" = 1 ]; then
    if [ -n "${MIRABO_E2E_ARTIFACTS:-}" ] && [ -n "$E2E_DIR" ]; then
      e2e_shots_as_pictures
      rm -rf "$MIRABO_E2E_ARTIFACTS"
      mkdir -p "$(dirname "$MIRABO_E2E_ARTIFACTS")"
      cp -r "$E2E_DIR" "$MIRABO_E2E_ARTIFACTS"
      e2e_log "program folder and screenshots kept in $MIRABO_E2E_ARTIFACTS"
    fi
  fi
  e2e_probe_stop
  if [ -n "$E2E_DESKTOP" ]; then e2e_desktop_give_back; else wine_env_stop; fi
  [ -n "$E2E_TMP" ] && rm -rf "$E2E_TMP"
  if [ "$E2E_FAILED" = 1 ]; then exit 1; fi
  exit "$code"
}

# e2e_setup [no-wm]: the scenario's desktop and the program's folder; call once at the top of a
# scenario. With no-wm the display has no window manager (Wine's managed windows off, as such
# users set it, since managed windows stall every hide 2 s there).
# With managed-off the window manager runs and Wine's managed windows are off.
e2e_setup() {
  [ -f "${MIRABO_EXE:-}" ] || { echo "MIRABO_EXE is not set to the built exe" >&2; exit 2; }
  [ -f "${MIRABO_PROBE:-}" ] || { echo "MIRABO_PROBE is not set to the probe" >&2; exit 2; }
  E2E_TMP="$(mktemp -d "${TMPDIR:-/tmp}/mirabo-e2e-$E2E_NAME.XXXXXX")"
  trap e2e_cleanup EXIT
  # Every process the scenario starts inherits the mark, by which a borrowed desktop is cleared.
  export E2E_MARK="scenario.$$.$RANDOM"
  unset DISPLAY WINEPREFIX
  # The usual desktop is borrowed where the run keeps desktops; the others are the scenario's own.
  if [ -n "${1:-}" ] || [ -n "${WINE_ENV_SCREEN:-}" ] || [ -n "${E2E_WM:-}" ] ||
    [ -z "${MIRABO_E2E_DESKTOPS:-}" ] || ! e2e_desktop_take; then
    e2e_own_desktop "${1:-}" || e2e_abort "no desktop for the scenario"
  fi
  E2E_WINE="$(command -v wine)"
  e2e_probe_start || e2e_log "no running probe: every question starts one"
  if [ -n "$E2E_DESKTOP" ]; then e2e_probe clipboard-empty >/dev/null; fi
  E2E_DIR="$E2E_TMP/program"
  mkdir -p "$E2E_DIR"
  cp "$MIRABO_EXE" "$E2E_DIR/MiraboClient.exe"
  local dic
  for dic in "$(dirname "$MIRABO_EXE")"/*.dic; do [ -e "$dic" ] && cp "$dic" "$E2E_DIR/"; done
  return 0
}

# e2e_own_desktop [no-wm|managed-off]: a display, window manager and prefix of the scenario's own.
e2e_own_desktop() {
  export WINE_ENV_DIR="$E2E_TMP/prefix" WINE_ENV_TEMPLATE="${MIRABO_WINE_TEMPLATE:-}" WINE_ENV_XVFB=1
  if [ "$1" = no-wm ]; then
    export WINE_ENV_WM=none WINE_ENV_MANAGED=N
  elif [ "$1" = managed-off ]; then
    # Under the window manager, with "let the window manager control the windows" unticked.
    export WINE_ENV_WM="${E2E_WM:-openbox}" WINE_ENV_MANAGED=N
  else
    export WINE_ENV_WM="${E2E_WM:-openbox}"
    unset WINE_ENV_MANAGED
  fi
  wine_env_start
}

# The probe program, with its output (one line per answer, UTF-8). Quick questions go to one
# probe that stays running (a new Wine process costs 70 ms and most of a scenario's CPU time);
# the rest, and every question when that probe is gone, start a probe of their own.
e2e_probe() {
  if e2e_probe_served "$@" && e2e_probe_ask "$@"; then return "$E2E_PROBE_CODE"; fi
  "$E2E_WINE" "$MIRABO_PROBE" "$@" 2>/dev/null </dev/null | tr -d '\r'
}

E2E_PROBE_SERVER=""     # the running probe's process, started by e2e_setup
E2E_PROBE_IN="" E2E_PROBE_OUT=""  # its requests and answers (FIFOs in the scenario's folder)
E2E_PROBE_CODE=0

# Questions that only read, post a message, empty the clipboard or wait for the main window (as
# the scenario does, asking nothing else meanwhile); the others hold a file, watch a dialog in
# the background, drag or own the clipboard for as long as their process lives.
e2e_probe_served() {
  case "$1" in
    wait | client | text | visible | dialogs | dialog-text | char | command | close | keyboard | \
      minimized | windows | foreground | list | statics | enabled | hotkey | short-path | \
      centre | row-centre | area | rect | combo | hotkey-free | clipboard-get | notepad-text | \
      notepad-menu | child-rect | fit | dpi | clipboard-empty | active) ;;
    *) return 1 ;;
  esac
  local word
  for word in "$@"; do
    case "$word" in *$'\t'* | *$'\n'*) return 1 ;; esac
  done
}

# Started by e2e_setup (and again after a new wineserver), in the scenario's own shell: a
# question from a subshell that finds no running probe starts a probe of its own instead.
e2e_probe_start() {
  e2e_probe_stop
  rm -f "$E2E_TMP/probe.in" "$E2E_TMP/probe.out"
  mkfifo "$E2E_TMP/probe.in" "$E2E_TMP/probe.out" || return 1
  "$E2E_WINE" "$MIRABO_PROBE" serve <"$E2E_TMP/probe.in" >"$E2E_TMP/probe.out" 2>/dev/null &
  E2E_PROBE_SERVER=$!
  exec {E2E_PROBE_IN}>"$E2E_TMP/probe.in" {E2E_PROBE_OUT}<"$E2E_TMP/probe.out"
}

# Ends the running probe (before its wineserver goes, or at the end).
e2e_probe_stop() {
  [ -n "$E2E_PROBE_SERVER" ] || return 0
  (printf '\n' >&"$E2E_PROBE_IN") 2>/dev/null
  exec {E2E_PROBE_IN}>&- {E2E_PROBE_OUT}<&-
  local i
  for i in $(seq 1 40); do kill -0 "$E2E_PROBE_SERVER" 2>/dev/null || break; sleep 0.05; done
  kill "$E2E_PROBE_SERVER" 2>/dev/null
  wait "$E2E_PROBE_SERVER" 2>/dev/null
  E2E_PROBE_SERVER=""
}

# e2e_probe_ask <command> <arguments...>: the running probe's answer on stdout and its exit code
# in E2E_PROBE_CODE; false when there is no answer (the probe is then ended, and the next
# question starts a probe of its own). One question at a time, even from background jobs.
e2e_probe_ask() {
  { flock 9; e2e_probe_exchange "$@"; } 9>"$E2E_TMP/probe.lock"
}

# Lines before this question's start mark are what an earlier asker left unread; the answer is
# printed only once whole, so that a reader that stops early (grep -q) cuts no exchange short.
e2e_probe_exchange() {
  [ -n "$E2E_PROBE_SERVER" ] && kill -0 "$E2E_PROBE_SERVER" 2>/dev/null || return 1
  local id="$BASHPID.$RANDOM" line started=0 answer=()
  local IFS=$'\t'
  (printf '%s\n' "$id	$*" >&"$E2E_PROBE_IN") 2>/dev/null || { e2e_probe_stop; return 1; }
  while IFS= read -r -t 30 -u "$E2E_PROBE_OUT" line; do
    line="${line//$'\r'/}"
    if [ "$started" = 0 ]; then
      [ "$line" = $'\x1e'"$id" ] && started=1
    elif [ "${line#$'\x1f'"$id" }" != "$line" ]; then
      E2E_PROBE_CODE="${line##* }"
      [ "${#answer[@]}" = 0 ] || printf '%s\n' "${answer[@]}"
      return 0
    else
      answer+=("$line")
    fi
  done
  e2e_probe_stop
  return 1
}

# e2e_wait_until <what> <command...>: runs the command until it succeeds, for up to E2E_TIMEOUT
# seconds; on timeout says what it waited for and returns false.
e2e_wait_until() {
  local what="$1" deadline=$((SECONDS + E2E_TIMEOUT))
  shift
  until "$@"; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      e2e_log "waited ${E2E_TIMEOUT} s in vain for $what"
      return 1
    fi
    sleep 0.05
  done
}

# e2e_not <command...>: true when the command fails.
e2e_not() { ! "$@"; }

# e2e_output_is <expected> <command...>: true when the command prints exactly that.
e2e_output_is() {
  local expected="$1"
  shift
  [ "$("$@")" = "$expected" ]
}

# e2e_expect_soon <expected> <what> <command...>: waits until the command prints what is
# expected; a failure shows what it printed last.
e2e_expect_soon() {
  local expected="$1" what="$2"
  shift 2
  if e2e_wait_until "$what" e2e_output_is "$expected" "$@"; then
    e2e_log "ok: $what"
  else
    e2e_fail "$what: got '$("$@")', expected '$expected'"
  fi
}

# e2e_settle: time for keys that must change nothing to have been handled, before checking that
# nothing changed (there is nothing to wait for).
e2e_settle() { sleep 0.4; }

# e2e_dialog_shown <caption>: true while a dialog so captioned is shown.
e2e_dialog_shown() { e2e_probe dialogs | grep -qxF "$1"; }

# e2e_wait_dialog <caption>: waits until a dialog so captioned is shown.
e2e_wait_dialog() { e2e_wait_until "the dialog $1" e2e_dialog_shown "$1"; }

# e2e_program_focused: the X focus is on one of the program's windows (Wine names each after
# its program in WM_CLASS); a key typed there goes to the window that has the program's focus.
e2e_program_focused() {
  xprop -id "$(xdotool getwindowfocus 2>/dev/null)" WM_CLASS 2>/dev/null |
    grep -qiF '"miraboclient.exe"'
}

# e2e_wait_dialog_focused <caption>: waits until the dialog so captioned is the program's active
# window with the keyboard focus in it and the X focus on the program, as a user sees a box's
# title lit before answering it with a key (when one dialog closes and another opens, openbox
# may hold the focus a moment, and a box may show before it takes the focus: a key then is lost).
e2e_wait_dialog_focused() {
  e2e_wait_until "the dialog $1 with the keyboard" e2e_dialog_focused "$1"
}
e2e_dialog_focused() { [ "$(e2e_probe active)" = "$1" ] && e2e_program_focused; }

# Starts the program in its folder and waits for its window and first paint. The window manager
# gives a new window the keyboard, as it does on a user's desktop.
e2e_start() {
  (cd "$E2E_DIR" && exec "$E2E_WINE" MiraboClient.exe >/dev/null 2>&1 </dev/null) &
  E2E_PID=$!
  e2e_wait_main_window || e2e_abort "the main window did not appear"
  read -r E2E_X E2E_Y E2E_W E2E_H < <(e2e_probe client)
  e2e_wait_until "the main window on the X side" e2e_find_xid || e2e_abort "no X window"
  e2e_wait_keyboard || e2e_abort "the new window did not get the keyboard"
}

# e2e_wait_main_window: waits for the program's main window. The probe ends with 1 when it waited
# in vain; another end is the probe's own failure (it did not start), and it is asked again.
e2e_wait_main_window() {
  local code try
  for try in 1 2 3; do
    e2e_probe wait 15000 >/dev/null
    code=$?
    [ "$code" = 0 ] && return 0
    kill -0 "$E2E_PID" 2>/dev/null || { e2e_log "the program ended at its start"; return 1; }
    [ "$code" = 1 ] && { e2e_log_wine_processes; return 1; }
    e2e_log "the probe failed ($code) while waiting for the main window"
  done
  return 1
}

# e2e_log_wine_processes: the processes of the scenario's Wine prefix, with their states, for a
# program (ours or notepad) that runs without showing its window.
e2e_log_wine_processes() {
  local file pid list=""
  for file in $(env -u WINEPREFIX grep -lsxzF "WINEPREFIX=$WINEPREFIX" /proc/[0-9]*/environ); do
    pid=${file#/proc/} pid=${pid%/environ}
    list+=" $pid:$(ps -o stat=,etimes= -p "$pid" | tr -s ' ' ':'):$(tr '\0' ' ' <"/proc/$pid/cmdline" | tr -s ' ' | cut -c1-60)"
  done
  e2e_log "Wine processes:${list:- none}"
}

# e2e_has_keyboard: true when the main window has the keyboard, both in Wine and on the X side
# (where the keys come from).
e2e_has_keyboard() {
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$E2E_XID" ] &&
    [ "$(e2e_probe keyboard)" = "main main" ]
}

# e2e_keyboard_steady: the main window has had the keyboard for a third of a second, as long as
# a person takes to see the window come to the front and begin to type.
e2e_keyboard_steady() { e2e_has_keyboard && sleep 0.3 && e2e_has_keyboard; }

# e2e_wait_keyboard: waits until the main window has the keyboard; only watches, as a user
# looks whether the window came to the front before typing.
e2e_wait_keyboard() {
  e2e_wait_until "the keyboard in the main window" e2e_keyboard_steady && return 0
  local focus
  focus=$(xdotool getwindowfocus 2>/dev/null)
  e2e_log "the X focus is on $focus ($(xdotool getwindowname "$focus" 2>/dev/null)), the main window is $E2E_XID; in Wine: $(e2e_probe keyboard)"
  return 1
}

e2e_find_xid() {
  E2E_XID=$(xdotool search --name 'ミラボClient' 2>/dev/null | head -n 1)
  [ -n "$E2E_XID" ]
}

# e2e_click <x> <y>: a click at that point of the main window's client area.
e2e_click() {
  xdotool mousemove $((E2E_X + $1)) $((E2E_Y + $2)) click 1
}

# e2e_key <xdotool key names>...: keys through the X server, as a user presses them.
e2e_key() {
  xdotool key --clearmodifiers --delay 20 "$@"
}

# e2e_type <text>: typed characters; letters as fast as the program takes them, other characters
# slower (xdotool maps each onto a spare key code and drops them below 60 ms).
e2e_type() {
  if LC_ALL=C grep -q '^[ -~]*$' <<<"$1"; then
    xdotool type --delay 12 "$1"
  else
    xdotool type --delay 80 "$1"
  fi
}

# e2e_type_checked <caption> <control id> <text>: types the text into the dialog's edit box,
# which has the keyboard with its text selected, and checks what arrived. Left to itself,
# xdotool types each character beyond ASCII by binding one spare key code to it and then to the
# next, and Wine, reading a key late on a busy machine, found another character or none on it:
# each such character is put on a key of its own first (bind_keys) and taken off once it has
# arrived. Should a character still be lost, the box is selected and typed again, as a user who
# sees a letter missing does (three tries in all).
e2e_type_checked() {
  local try
  e2e_bind_keys "$3"
  for try in 1 2 3; do
    [ "$try" = 1 ] || e2e_key ctrl+a
    e2e_type "$3"
    if E2E_TIMEOUT=2 e2e_wait_until "$3 typed" e2e_output_is "$3" e2e_probe dialog-text "$1" "$2"
    then
      e2e_log "ok: $3 typed"
      e2e_bind_keys --free "$3"
      return 0
    fi
  done
  e2e_bind_keys --free "$3"
  e2e_fail "$3 could not be typed: got '$(e2e_probe dialog-text "$1" "$2")'"
}

# e2e_bind_keys [--free] <text>: the text's characters beyond ASCII on keys of their own (or off
# them again); without the tool xdotool binds them itself.
e2e_bind_keys() {
  if [ -x "${MIRABO_BIND_KEYS:-}" ]; then "$MIRABO_BIND_KEYS" "$@" || e2e_log "bind_keys failed"; fi
}

# e2e_shot <name>: screenshots the client area as raw pixels, <name>.rgb in the program's folder,
# for e2e_pixel and the others (<name>.png too in a folder kept after a failure).
e2e_shot() {
  local name="$1" geometry="${E2E_W}x${E2E_H}+${E2E_X}+${E2E_Y}"
  E2E_SHOT="$E2E_DIR/$name.rgb"
  if [ -x "${MIRABO_SCREEN_GRAB:-}" ]; then
    "$MIRABO_SCREEN_GRAB" "$geometry" "$E2E_SHOT" 2>/dev/null
  else
    import -window root -crop "$geometry" +repage -depth 8 "rgb:$E2E_SHOT" 2>/dev/null
  fi
  echo "$name ${E2E_W}x${E2E_H}" >>"$E2E_TMP/shots"
}

# The screenshots as pictures, for the folder kept after a failure (only then: a scenario waits
# on many screenshots, and only their pixels count while it runs).
e2e_shots_as_pictures() {
  [ -f "$E2E_TMP/shots" ] || return 0
  local name size
  sort -u "$E2E_TMP/shots" | while read -r name size; do
    [ -f "$E2E_DIR/$name.rgb" ] &&
      convert -size "$size" -depth 8 "rgb:$E2E_DIR/$name.rgb" "$E2E_DIR/$name.png" 2>/dev/null
  done
}

# e2e_shot_until <name> <what> <command...>: screenshots until the command, run on each
# screenshot, succeeds; false after E2E_TIMEOUT seconds.
e2e_shot_until() {
  local name="$1" what="$2"
  shift 2
  e2e_wait_until "$what" e2e_shot_and "$name" "$@"
}
e2e_shot_and() {
  e2e_shot "$1"
  shift
  "$@"
}

# e2e_pixel <x> <y>: "r g b" of a client-area pixel of the last screenshot.
e2e_pixel() {
  od -An -tu1 -v -j $(((($2) * E2E_W + ($1)) * 3)) -N3 "$E2E_SHOT" | awk '{print $1, $2, $3}'
}

# e2e_pixel_is <x> <y> <"r g b">: a fresh screenshot shows that colour at the pixel.
e2e_pixel_is() {
  e2e_shot wait
  [ "$(e2e_pixel "$1" "$2")" = "$3" ]
}

# e2e_wait_pixel <x> <y> <"r g b">: screenshots until the pixel shows that colour.
e2e_wait_pixel() { e2e_wait_until "the colour $3 at $1, $2" e2e_pixel_is "$1" "$2" "$3"; }

# e2e_wait_exit [seconds]: waits for the program to end; false when it is still running.
e2e_wait_exit() {
  local i
  for i in $(seq 1 $((${1:-10} * 20))); do
    kill -0 "$E2E_PID" 2>/dev/null || { wait "$E2E_PID" 2>/dev/null; E2E_PID=""; return 0; }
    sleep 0.05
  done
  return 1
}

# e2e_file_size <name>: bytes of a file in the program's folder, or "missing".
e2e_file_size() {
  if [ -f "$E2E_DIR/$1" ]; then stat -c %s "$E2E_DIR/$1"; else echo missing; fi
}

# e2e_shot_rows <top> <bottom> [<width>]: rows top up to bottom (exclusive) of the last
# screenshot, one line of "r g b ..." numbers per row; only those rows are read and printed, as
# turning a whole screenshot into numbers costs a scenario more than the screenshot.
e2e_shot_rows() {
  local width="${3:-$E2E_W}" top="$1" bottom="$2"
  [ "$top" -lt 0 ] && top=0
  [ "$bottom" -gt "$top" ] || return 0
  od -An -tu1 -v -w$((width * 3)) -j $((top * width * 3)) -N $(((bottom - top) * width * 3)) \
    "$E2E_SHOT"
}

# e2e_colour_count <left> <top> <right> <bottom> <"r g b">: pixels of exactly that colour in the
# rectangle (right and bottom exclusive) of the last screenshot.
e2e_colour_count() {
  e2e_shot_rows "$2" "$4" | awk -v l="$1" -v r="$3" -v c="$5" '
    BEGIN { split(c, k, " ") }
    {
      for (x = l; x < r; x++)
        if ($(x * 3 + 1) == k[1] && $(x * 3 + 2) == k[2] && $(x * 3 + 3) == k[3]) n++
    }
    END { print n + 0 }'
}

# e2e_pixels_where <left> <top> <right> <bottom> <awk condition on r, g, b>: how many pixels of
# the rectangle (right and bottom exclusive) of the last screenshot meet the condition.
e2e_pixels_where() {
  e2e_shot_rows "$2" "$4" | awk -v left="$1" -v right="$3" '
    {
      for (x = left; x < right; x++) {
        r = $(x * 3 + 1); g = $(x * 3 + 2); b = $(x * 3 + 3)
        if ('"$5"') n++
      }
    }
    END { print n + 0 }'
}

# e2e_ink_span <y0> <y1> [<x0> <x1>]: "left right" (right exclusive) of the dark pixels (text)
# in rows y0..y1 (and columns x0 up to x1) of the last screenshot, or "none". Text is centred, so
# its span tells its length.
e2e_ink_span() {
  e2e_shot_rows "$1" $(($2 + 1)) | awk -v x0="${3:-0}" -v x1="${4:-$E2E_W}" '
    {
      for (x = x0; x < x1 && x * 3 + 3 <= NF; x++) {
        if ($(x * 3 + 1) + $(x * 3 + 2) + $(x * 3 + 3) < 270) {
          if (left == "" || x < left) left = x
          if (right == "" || x + 1 > right) right = x + 1
        }
      }
    }
    END { if (left == "") print "none"; else print left, right }'
}
