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

# e2e_watch_preparation <file> [ms]: starts watching for the preparation dialog in the background,
# for up to ms (8000 unless told); e2e_expect_watched then checks what was seen.
e2e_watch_preparation() {
  # Not through e2e_probe: its filter would hold the lines back until the watch ends.
  "$E2E_WINE" "$MIRABO_PROBE" watch-dialog 処理中 "${2:-8000}" >"$1" 2>/dev/null </dev/null &
  E2E_WATCH_PID=$!
  E2E_TIMEOUT=$E2E_START_TIMEOUT e2e_wait_until "the preparation watcher" grep -q watching "$1"
}
# e2e_expect_watched <file> <expected> <what>: waits for the watch to end, then compares what it
# saw ("appeared gone" when the dialog came and went, "" when it never came). Never inside $(...):
# a subshell cannot wait for the watcher, and would read what it had written so far.
e2e_expect_watched() {
  wait "$E2E_WATCH_PID" 2>/dev/null
  e2e_expect_eq "$(tr -d '\r' <"$1" | grep -v watching | tr '\n' ' ' | sed 's/ $//')" "$2" "$3"
}

# e2e_has_ink <y0> <y1>: "yes" when rows y0..y1 of the last screenshot hold text.
e2e_has_ink() { [ "$(e2e_ink_span "$1" "$2")" = none ] && echo no || echo yes; }

# e2e_slot <field offset>: a field of the newest stored result (slot 0) in Record.bin.
e2e_slot() { e2e_int32 "$E2E_DIR/Record.bin" $((208 + $1)); }

# e2e_ink_count <x0> <x1> <y0> <y1>: the number of dark (text) pixels in that box (inclusive) of
# the last screenshot.
e2e_ink_count() {
  e2e_shot_rows "$3" $(($4 + 1)) | awk -v x0="$1" -v x1="$2" '
    {
      for (x = x0; x <= x1; x++)
        if ($(x * 3 + 1) + $(x * 3 + 2) + $(x * 3 + 3) < 270) n++
    }
    END { print n + 0 }'
}

# e2e_typing_clock: "yes" when the last screenshot shows the elapsed time (only while typing).
e2e_typing_clock() { [ "$(e2e_ink_count 40 260 4 14)" -gt 0 ] && echo yes || echo no; }

# The copier probe (a program that copies late or never), stopped with the scenario.
E2E_COPIER_PID=""
e2e_capture_cleanup() {
  local code=$?
  if [ -n "$E2E_COPIER_PID" ]; then
    kill "$E2E_COPIER_PID" 2>/dev/null
    wait "$E2E_COPIER_PID" 2>/dev/null
  fi
  (exit "$code")
  e2e_dialogs_cleanup
}
trap e2e_capture_cleanup EXIT

# e2e_start_copier <ms|never> <text> <output file>: a window at 0, 600 that answers Ctrl+C by
# copying the text that much later (or never); false when it did not show.
e2e_start_copier() {
  e2e_stop_copier
  # Not through e2e_probe: its filter would hold the lines back until the copier ends.
  "$E2E_WINE" "$MIRABO_PROBE" copier 0 600 "$1" "$2" >"$3" 2>/dev/null </dev/null &
  E2E_COPIER_PID=$!
  E2E_TIMEOUT=$E2E_START_TIMEOUT e2e_wait_until "the copier's window" grep -q ready "$3"
}
e2e_stop_copier() {
  [ -n "$E2E_COPIER_PID" ] || return 0
  kill "$E2E_COPIER_PID" 2>/dev/null
  wait "$E2E_COPIER_PID" 2>/dev/null
  E2E_COPIER_PID=""
}

# e2e_next_shows_text: "yes" when the last screenshot's NEXT: line holds a sentence after it
# (the prepared text has a second sentence), "no" when NEXT: stands alone.
e2e_next_shows_text() {
  local span
  span=$(e2e_ink_span 92 106)
  [ "$span" != none ] && [ "${span#* }" -gt 150 ] && echo yes || echo no
}

# e2e_ctrl_release_sweep <first ms> <last ms>: with notepad holding a selection of three
# sentences and an older one-sentence text on the clipboard, presses the start key Ctrl+F3 and
# lets go of Ctrl that many milliseconds after F3, in steps of 25 ms. Every time notepad's text
# must stay as it was, notepad must have copied its selection, and the selection (with its second
# sentence after NEXT:) must be what is prepared.
e2e_ctrl_release_sweep() {
  local selection="私は毎朝公園を散歩します。今日は雨が降っています。明日は晴れるでしょう。"
  local old="古い文です。" delay seconds
  e2e_notepad_select "$selection" || e2e_abort "notepad did not start"
  for delay in $(seq "$1" 25 "$2"); do
    seconds=$(printf '0.%03d' "$delay")
    [ "$delay" -ge 1000 ] && seconds=$((delay / 1000))
    e2e_probe clipboard-text "$old" || e2e_fail "$delay ms: clipboard set"
    e2e_notepad_focus
    xdotool keydown ctrl key F3 sleep "$seconds" keyup ctrl
    if e2e_wait_ready; then
      e2e_shot "ready_$delay"
      e2e_expect_eq "$(e2e_next_shows_text)" yes "$delay ms: the selection is prepared"
      e2e_key Escape
      e2e_wait_buttons 1 || e2e_fail "$delay ms: Esc did not return to the title"
    else
      e2e_fail "$delay ms: the start key did not lead to Ready"
    fi
    e2e_expect_eq "$(e2e_probe clipboard-get)" "$selection" "$delay ms: notepad copied"
    if [ "$(e2e_probe notepad-text)" != "$selection" ]; then
      e2e_fail "$delay ms: notepad's text changed to '$(e2e_probe notepad-text)'"
      kill "$E2E_NOTEPAD_PID" 2>/dev/null
      wait "$E2E_NOTEPAD_PID" 2>/dev/null
      e2e_notepad_select "$selection" || e2e_abort "notepad did not start again"
    else
      e2e_log "ok: $delay ms: notepad's text unchanged"
    fi
  done
}
