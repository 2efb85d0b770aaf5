# Helpers for the scenarios that work through the program's dialogs: document files built byte
# by byte, the dialog probe, waiting for a dialog, and a notepad holding a selection. Sourced
# after harness.sh.

E2E_NOTEPAD_PID=""
E2E_HOLD_PID=""

# Stops what these helpers started, then the harness's own cleanup.
e2e_dialogs_cleanup() {
  local code=$?
  local pid
  for pid in "$E2E_HOLD_PID" "$E2E_NOTEPAD_PID"; do
    if [ -n "$pid" ]; then
      kill "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
    fi
  done
  (exit "$code")
  e2e_cleanup
}
trap e2e_dialogs_cleanup EXIT

# e2e_windows_path <path>: the path as the program sees it.
e2e_windows_path() { local p="Z:$1"; echo "${p//\//\\}"; }

# e2e_wait_no_dialog: waits until no dialog of the program is shown.
e2e_wait_no_dialog() { e2e_wait_until "no dialog shown" e2e_output_is "" e2e_probe dialogs; }

# e2e_utf16 <text>: the text as UTF-16LE bytes, without terminator.
e2e_utf16() { printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE; }

# e2e_make_document <file> <title> [<display text> <reading>]...: a document file with an empty
# best three, as the program writes one from the Ready screen.
e2e_make_document() {
  local file="$1" title="$2"
  shift 2
  local count=$(($# / 2))
  {
    e2e_utf16 MRBO
    local titleBytes
    titleBytes=$(e2e_utf16 "$title" | wc -c)
    e2e_utf16 "$title"
    head -c $((200 - titleBytes)) /dev/zero
    head -c 144 /dev/zero
    printf "\\x$(printf %02x $((count & 255)))\\x$(printf %02x $((count >> 8 & 255)))\\0\\0"
    head -c 4 /dev/zero
    while [ $# -ge 2 ]; do
      e2e_utf16 "$1"
      printf '\0\0'
      e2e_utf16 "$2"
      printf '\0\0'
      shift 2
    done
  } >"$file"
}

# e2e_bytes <file> <offset> <length>: the bytes as decimal numbers on one line.
e2e_bytes() { od -An -tu1 -v -j "$2" -N "$3" "$1" | tr -s ' \n' ' ' | sed 's/^ //;s/ $//'; }

# e2e_int32 <file> <offset>: a little-endian signed 32-bit number of a file.
e2e_int32() { od -An -td4 -v -j "$2" -N 4 "$1" | tr -d ' '; }

# e2e_click_dialog <caption> <control id>: clicks the middle of a control of the dialog so
# captioned, as a user clicks a button.
e2e_click_dialog() {
  local point
  point=$(e2e_probe centre "$1" "$2") || return 1
  xdotool mousemove ${point% *} ${point#* } click 1
}

# e2e_notepad_active: true while notepad's window is the active one.
e2e_notepad_active() {
  xdotool getactivewindow getwindowname 2>/dev/null | grep -q selection ||
    xdotool getwindowfocus getwindowname 2>/dev/null | grep -q selection
}

e2e_notepad_shown() { xdotool search --name selection >/dev/null 2>&1; }

# e2e_notepad_select <text>: notepad opened with the text (a new window takes the keyboard, as on
# a user's desktop), its whole text selected.
e2e_notepad_select() {
  printf '\xef\xbb\xbf%s' "$1" >"$E2E_DIR/selection.txt"
  (cd "$E2E_DIR" && exec "$E2E_WINE" notepad selection.txt >/dev/null 2>&1 </dev/null) &
  E2E_NOTEPAD_PID=$!
  E2E_TIMEOUT=$E2E_START_TIMEOUT e2e_wait_until "notepad's window" e2e_notepad_shown ||
    { e2e_log_wine_processes; return 1; }
  e2e_wait_until "notepad's window active" e2e_notepad_active || return 1
  local xid
  xid=$(xdotool search --name 'selection' 2>/dev/null | head -n 1)
  # Below the main window, which stays in sight and can be clicked.
  xdotool windowmove --sync "$xid" 0 400 >/dev/null 2>&1
  e2e_key ctrl+a
  return 0
}

# e2e_notepad_focus: brings notepad to the front again with a click into its text, as a user
# does, and selects the whole text again (the click moved the caret).
e2e_notepad_focus() {
  xdotool mousemove 200 600 click 1
  e2e_wait_until "notepad active after the click" e2e_notepad_active ||
    e2e_log "the X focus is on '$(xdotool getwindowfocus getwindowname 2>&1)'"
  e2e_key ctrl+a
}
