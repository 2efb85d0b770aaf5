# Wine's managed windows off under openbox: notepad dragged by its title bar over part of the
# program's window, text drag-selected in notepad and the button released over the program's
# window, a click into notepad, Ctrl+A and the start key: the program's window comes to the top
# with the keyboard and the typed keys reach it; a click on it keeps the keyboard there.
source "$(dirname "$0")/../harness.sh"
e2e_setup managed-off
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../capture.sh"
source "$(dirname "$0")/../desktop.sh"
e2e_start

e2e_notepad_start "今日は雨。" || e2e_abort "notepad did not start"
read -r x y < <(e2e_notepad_origin)
e2e_drag $((x + 200)) $((y + 10)) $((x + 300)) $((y + 100)) # by the title bar
moved() { [ "$(e2e_notepad_origin)" = "$((x + 100)) $((y + 90))" ]; }
e2e_wait_until "notepad moved by its title bar" moved || e2e_abort "notepad did not move"
read -r x y < <(e2e_notepad_origin)
e2e_drag $((x + 20)) $((y + 60)) $((E2E_X + 30)) $((E2E_Y + 40)) # selecting, released outside
xdotool mousemove $((x + 200)) $((y + 150)) click 1
e2e_wait_until "notepad active after the click" e2e_notepad_active
e2e_key ctrl+a
e2e_key ctrl+F3
e2e_wait_ready || e2e_abort "the start key did not lead to Ready"
e2e_x_stacked_above "$E2E_XID" "$(xdotool search --name selection 2>/dev/null | head -n 1)" ||
  e2e_fail "X stacks notepad above the program's window: $(e2e_x_stacking | tr '\n' ' ')"
e2e_type "kyouhaame."
e2e_wait_pixel 2 0 "$E2E_RESULT_PIXEL" || e2e_fail "the typed keys reached the result"
e2e_click 30 40
e2e_wait_keyboard || e2e_fail "a click on the program keeps the keyboard there"
e2e_key Return
e2e_wait_pixel 2 0 "$E2E_TITLE_PIXEL" || e2e_fail "Enter after the click returned to the title"
