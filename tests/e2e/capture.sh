# Helpers for the capture scenarios: the capture probe, waiting for a screen, typing a guide.
# Sourced after harness.sh and dialogs.sh.

E2E_CAPTURE_PROBE="$(dirname "$MIRABO_PROBE")/mirabo_capture_probe.exe"

e2e_capture_probe() { "$E2E_WINE" "$E2E_CAPTURE_PROBE" "$@" 2>/dev/null </dev/null | tr -d '\r'; }

# The screens told apart by the colour of the client area's top-left pixel.
E2E_TITLE_PIXEL="127 127 127"
E2E_RESULT_PIXEL="51 255 51"

# e2e_wait_buttons <0|1> [tries]: waits until the title buttons are hidden (a preparation
# entered Ready) or shown (Title).
e2e_wait_buttons() {
  local i
  for i in $(seq 1 "${2:-50}"); do
    [ "$(e2e_probe visible 100)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# e2e_wait_ready: waits until a preparation has entered Ready and its dialog is gone, then
# gives the main window the keyboard (as a user looks up and starts typing); false when Ready
# did not come.
e2e_wait_ready() {
  e2e_wait_buttons 0 || return 1
  e2e_wait_no_dialog
  sleep 0.3
  e2e_focus
  sleep 0.2
  # Without a window manager Wine may leave the keyboard with the program that was in front
  # before (notepad); a user then clicks the window, here in its status line.
  if [ "$(e2e_probe keyboard)" != "main main" ]; then
    xdotool mousemove $((E2E_X + 150)) $((E2E_Y + 9)) click 1
    sleep 0.3
  fi
  return 0
}

# e2e_watch_preparation <file>: starts watching for the preparation dialog in the background;
# e2e_watched <file> then prints what was seen ("appeared gone" when it came and went).
e2e_watch_preparation() {
  "$E2E_WINE" "$E2E_CAPTURE_PROBE" watch-dialog 処理中 8000 >"$1" 2>/dev/null </dev/null &
  E2E_WATCH_PID=$!
  sleep 0.3
}
e2e_watched() {
  wait "$E2E_WATCH_PID" 2>/dev/null
  tr -d '\r' <"$1" | tr '\n' ' ' | sed 's/ $//'
}

# e2e_has_ink <y0> <y1>: "yes" when rows y0..y1 of the last screenshot hold text.
e2e_has_ink() { [ "$(e2e_ink_span "$1" "$2")" = none ] && echo no || echo yes; }

# e2e_slot <field offset>: a field of the newest stored result (slot 0) in Record.bin.
e2e_slot() { e2e_int32 "$E2E_DIR/Record.bin" $((208 + $1)); }

# e2e_ink_count <x0> <x1> <y0> <y1>: the number of dark (text) pixels in that box (inclusive) of
# the last screenshot.
e2e_ink_count() {
  od -An -tu1 -v -w$((E2E_W * 3)) "$E2E_SHOT" | awk -v x0="$1" -v x1="$2" -v y0="$3" -v y1="$4" '
    NR - 1 >= y0 && NR - 1 <= y1 {
      for (x = x0; x <= x1; x++)
        if ($(x * 3 + 1) + $(x * 3 + 2) + $(x * 3 + 3) < 270) n++
    }
    END { print n + 0 }'
}

# e2e_typing_clock: "yes" when the last screenshot shows the elapsed time (only while typing).
e2e_typing_clock() { [ "$(e2e_ink_count 40 260 4 14)" -gt 0 ] && echo yes || echo no; }
