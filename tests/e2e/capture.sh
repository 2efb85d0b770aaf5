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
