# Text dragged from another program and dropped on the title screen is prepared like captured
# text and can be typed to the result; a drop in Ready is answered with a copy but changes
# nothing.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../capture.sh"
e2e_start

# drag_onto_window <text> <outcome file>: a drag source at 900, 300 carries the text onto the
# middle of the client area with intermediate moves, as a hand does.
drag_onto_window() {
  "$E2E_WINE" "$MIRABO_PROBE" drag 900 300 "$1" >"$2" 2>/dev/null </dev/null &
  local pid=$!
  e2e_wait_until "the drag source" grep -q ready "$2"
  xdotool mousemove 920 320 sleep 0.2 mousedown 1 sleep 0.2 mousemove 800 250 sleep 0.2 \
    mousemove $((E2E_X + 280)) $((E2E_Y + 45)) sleep 0.2 mousemove $((E2E_X + 300)) $((E2E_Y + 50)) \
    sleep 0.3 mouseup 1
  e2e_wait_until "the end of the drag" e2e_not kill -0 "$pid" 2>/dev/null
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

drag_onto_window "今日は雨が降っています。明日は晴れるでしょう。" "$E2E_DIR/drag1.txt"
e2e_expect_eq "$(tr -d '\r' <"$E2E_DIR/drag1.txt" | tail -n 1)" copy "the drag source was told: copied"
e2e_wait_ready || e2e_abort "the drop did not lead to Ready"

drag_onto_window "別の文です。" "$E2E_DIR/drag2.txt"
e2e_expect_eq "$(tr -d '\r' <"$E2E_DIR/drag2.txt" | tail -n 1)" copy "a drop in Ready is still answered with a copy"

e2e_type "kyouhaamegahutteimasu.asitahaharerudesyou."
e2e_wait_pixel 2 0 "$E2E_RESULT_PIXEL" || e2e_fail "the dropped text, typed, reached the result"
e2e_key Return
e2e_wait_pixel 2 0 "$E2E_TITLE_PIXEL" || e2e_fail "Enter returned to the title"
