# Helpers for the scenarios of the program among other windows: which window the window manager
# stacks above which, another program covering the program's window, dialogs told apart by
# their X windows. Sourced after harness.sh and dialogs.sh.

# e2e_xid_of <window name>: the X window so named (its first), in decimal, or nothing.
e2e_xid_of() { xdotool search --name "^$1\$" 2>/dev/null | head -n 1; }

# e2e_stacking: the client windows as the window manager stacks them, bottom first, in decimal.
e2e_stacking() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed 's/^[^#]*#//; s/,/ /g'); do
    printf '%d\n' "$id"
  done
}

# e2e_stacked_above <upper xid> <lower xid>: true when the window manager stacks the first
# window above the second.
e2e_stacked_above() {
  local order
  order=$(e2e_stacking | tr '\n' ' ')
  case " $order" in
    *" $2 "*" $1 "*) return 0 ;;
    *) return 1 ;;
  esac
}

# e2e_x_stacking: the X server's own stacking of the screen's top-level windows, top first, in
# decimal: with Wine's managed windows off, the window manager's list leaves Wine's windows out.
e2e_x_stacking() {
  local id
  for id in $(xwininfo -root -children 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
    printf '%d\n' "$id"
  done
}

# e2e_x_stacked_above <upper xid> <lower xid>: true when the X server stacks the first top-level
# window above the second.
e2e_x_stacked_above() {
  local order
  order=$(e2e_x_stacking | tr '\n' ' ')
  case " $order" in
    *" $1 "*" $2 "*) return 0 ;;
    *) return 1 ;;
  esac
}

# e2e_in_front_with_keyboard <window name>: the window so named (a dialog of the program's) is
# stacked above notepad and the keys go to it: it has the X focus, or its owner, the main window,
# has (on a busy machine openbox now and then leaves the focus there when the dialog maps); keys
# reaching the main window's thread go to the dialog, which holds the keyboard focus there.
e2e_in_front_with_keyboard() {
  local xid notepad focus
  xid=$(e2e_xid_of "$1")
  notepad=$(xdotool search --name selection 2>/dev/null | head -n 1)
  [ -n "$xid" ] && [ -n "$notepad" ] && e2e_stacked_above "$xid" "$notepad" || return 1
  focus=$(xdotool getwindowfocus 2>/dev/null)
  [ "$focus" = "$xid" ] || [ "$focus" = "$E2E_XID" ]
}

# e2e_watch_in_front <window name> <seconds>: true as soon as the window so named is seen in
# front of notepad with the keyboard, false when it was not within that time (for windows that
# show only for a moment: X tools alone, polled at once).
e2e_watch_in_front() {
  local deadline=$((SECONDS + $2)) seen=""
  while [ "$SECONDS" -lt "$deadline" ]; do
    e2e_in_front_with_keyboard "$1" && return 0
    [ -n "$(e2e_xid_of "$1")" ] &&
      seen="$1 is $(e2e_xid_of "$1"), stacking $(e2e_stacking | tr '\n' ' '), focus $(xdotool getwindowfocus 2>/dev/null)"
    sleep 0.01
  done
  e2e_log "last seen: ${seen:-never}"
  return 1
}

# e2e_notepad_cover: notepad's window over the whole screen, as a maximized editor covers the
# program's window (moved and sized as the user would with the mouse; the keyboard stays with
# notepad).
e2e_notepad_cover() {
  local xid
  xid=$(xdotool search --name selection 2>/dev/null | head -n 1)
  [ -n "$xid" ] || return 1
  xdotool windowmove --sync "$xid" 0 0 windowsize --sync "$xid" 1280 1000 >/dev/null 2>&1
}

# The colour of notepad's text area, seen where it covers the program's window.
E2E_NOTEPAD_PIXEL="255 255 255"

# e2e_covered_rounds: notepad covering the program's window; twice the start key, the text
# typed, Enter and a click back into notepad; then a click on the program before typing. The
# program must come to the top where the user sees it, with the keyboard, every time (for windows
# that the window manager leaves alone: Wine's managed windows off).
e2e_covered_rounds() {
  e2e_notepad_select "今日は雨。" || e2e_abort "notepad did not start"
  e2e_notepad_cover || e2e_abort "notepad could not be moved over the program"
  e2e_notepad_focus
  covered() { [ "$(e2e_pixel 2 0)" = "$E2E_NOTEPAD_PIXEL" ]; }
  e2e_shot_until covered "notepad covering the program" covered ||
    e2e_abort "notepad does not cover the program's window"

  for round in 1 2; do
    e2e_key ctrl+F3
    e2e_wait_ready || e2e_abort "round $round: the start key did not lead to Ready"
    shown() { [ "$(e2e_pixel 2 0)" != "$E2E_NOTEPAD_PIXEL" ]; }
    e2e_shot_until "ready_$round" "round $round: the program's window on top" shown ||
      e2e_fail "round $round: the window stays under notepad"
    e2e_x_stacked_above "$E2E_XID" "$(xdotool search --name selection 2>/dev/null | head -n 1)" ||
      e2e_fail "round $round: X stacks notepad above the program's window: $(e2e_x_stacking | tr '\n' ' ')"
    e2e_type "kyouhaame."
    e2e_wait_pixel 2 0 "$E2E_RESULT_PIXEL" || e2e_fail "round $round: the typed keys reached the result"
    e2e_key Return
    e2e_wait_pixel 2 0 "$E2E_TITLE_PIXEL" || e2e_fail "round $round: Enter returned to the title"
    # Back to notepad, as the user does for the next text: its window comes over the program's.
    e2e_notepad_focus
    e2e_shot_until "notepad_$round" "round $round: notepad in front again" covered ||
      e2e_fail "round $round: a click into notepad does not bring it to the front"
  done

  # A click on the program's visible edge gives it the keyboard, wherever Wine thought it was.
  e2e_key ctrl+F3
  e2e_wait_ready || e2e_abort "the start key did not lead to Ready"
  e2e_click 300 60
  e2e_wait_keyboard || e2e_fail "a click on the program gives it the keyboard"
  e2e_type "kyouhaame."
  e2e_wait_pixel 2 0 "$E2E_RESULT_PIXEL" || e2e_fail "keys after the click reached the result"
}

# e2e_click_back_round: after e2e_covered_rounds, notepad dragged aside, below the program's
# window; the start key, a click into notepad, which takes the keyboard, then a click on the
# program, which must take it back: the typed keys reach it.
e2e_click_back_round() {
  local notepad
  notepad=$(xdotool search --name selection 2>/dev/null | head -n 1)
  e2e_key Return
  e2e_wait_pixel 2 0 "$E2E_TITLE_PIXEL" || e2e_fail "Enter returned to the title"
  xdotool windowmove --sync "$notepad" 0 400 >/dev/null 2>&1
  e2e_notepad_focus
  e2e_key ctrl+F3
  e2e_wait_ready || e2e_abort "the start key with notepad aside did not lead to Ready"
  xdotool mousemove 200 600 click 1
  notepad_has_keyboard() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$notepad" ]; }
  e2e_wait_until "the keyboard in notepad" notepad_has_keyboard ||
    e2e_fail "a click into notepad gives it the keyboard"
  e2e_click 300 60
  e2e_wait_keyboard || e2e_fail "a click on the program after one into notepad gives it the keyboard"
  e2e_type "kyouhaame."
  e2e_wait_pixel 2 0 "$E2E_RESULT_PIXEL" ||
    e2e_fail "keys after the click on the program reached the result"
}

# e2e_notepad_start <text>: notepad opened with the text where Wine puts it (over the program's
# window), not moved behind Wine's back: a drag by its title bar starts where Wine knows it is.
e2e_notepad_start() {
  printf '\xef\xbb\xbf%s' "$1" >"$E2E_DIR/selection.txt"
  (cd "$E2E_DIR" && exec "$E2E_WINE" notepad selection.txt >/dev/null 2>&1 </dev/null) &
  E2E_NOTEPAD_PID=$!
  E2E_TIMEOUT=$E2E_START_TIMEOUT e2e_wait_until "notepad's window" e2e_notepad_shown ||
    { e2e_log_wine_processes; return 1; }
  e2e_wait_until "notepad's window active" e2e_notepad_active
}

# e2e_notepad_origin: notepad's window on the screen, "x y".
e2e_notepad_origin() {
  xdotool search --name selection getwindowgeometry 2>/dev/null |
    sed -n 's/.*Position: \([0-9-]*\),\([0-9-]*\).*/\1 \2/p' | head -n 1
}

# e2e_drag <x> <y> <x2> <y2>: the left button pressed at the first point and released at the
# second, moved there in steps as a hand does.
e2e_drag() {
  xdotool mousemove "$1" "$2" sleep 0.2 mousedown 1 sleep 0.2 \
    mousemove $((($1 + $3) / 2)) $((($2 + $4) / 2)) sleep 0.1 \
    mousemove $(($3 + 5)) $(($4 + 5)) sleep 0.1 mousemove "$3" "$4" sleep 0.2 mouseup 1
}
