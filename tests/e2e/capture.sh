# Helpers for the capture scenarios: the capture probe, waiting for a screen, typing a guide.
# Sourced after harness.sh and dialogs.sh.

# The screens told apart by the colour of the client area's top-left pixel.
E2E_TITLE_PIXEL="127 127 127"
E2E_RESULT_PIXEL="51 255 51"

# e2e_wait_buttons <0|1>: waits until the title buttons are hidden (a preparation entered
# Ready) or shown (Title).
e2e_wait_buttons() { e2e_wait_until "title buttons shown: $1" e2e_output_is "$1" e2e_probe visible 100; }

# e2e_wait_ready: waits until a preparation has entered Ready, its dialog is gone and the main
# window has the keyboard (nothing here gives it: the program must take it); false when Ready
# did not come.
e2e_wait_ready() {
  e2e_wait_buttons 0 || return 1
  e2e_wait_no_dialog
  e2e_wait_keyboard || e2e_fail "after the preparation the main window does not have the keyboard"
}

# e2e_watch_preparation <file>: starts watching for the preparation dialog in the background;
# e2e_watched <file> then prints what was seen ("appeared gone" when it came and went).
e2e_watch_preparation() {
  # Not through e2e_probe: its filter would hold the lines back until the watch ends.
  "$E2E_WINE" "$MIRABO_PROBE" watch-dialog 処理中 8000 >"$1" 2>/dev/null </dev/null &
  E2E_WATCH_PID=$!
  e2e_wait_until "the preparation watcher" grep -q watching "$1"
}
e2e_watched() {
  wait "$E2E_WATCH_PID" 2>/dev/null
  tr -d '\r' <"$1" | grep -v watching | tr '\n' ' ' | sed 's/ $//'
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
