# When the start key prepares nothing or records nothing: a clipboard without text, Shift held
# past one second, the start key while typing, Esc while typing, and closing the window while
# typing (Record.bin is saved, the run is not recorded). Shift let go in time still captures.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../capture.sh"
e2e_start

# start_key_prepares_nothing <what>: the start key in the program's own window leaves it in
# Title without any dialog.
start_key_prepares_nothing() {
  e2e_watch_preparation "$E2E_DIR/watch.txt" 2000
  e2e_key ctrl+F3
  sleep 1.5
  e2e_expect_eq "$(e2e_probe visible 100)" 1 "$1: still in Title"
  e2e_expect_watched "$E2E_DIR/watch.txt" "" "$1: no preparation dialog"
  e2e_expect_eq "$(e2e_probe dialogs)" "" "$1: no message"
}

e2e_probe clipboard-empty || e2e_fail "clipboard emptied"
start_key_prepares_nothing "empty clipboard"
e2e_probe clipboard-image || e2e_fail "clipboard holds an image"
start_key_prepares_nothing "image only"

e2e_probe clipboard-text "あいう。" || e2e_fail "clipboard set"
e2e_watch_preparation "$E2E_DIR/watch.txt" 3000
# Shift goes down at once after the start key, before the capture looks at the modifiers.
xdotool key --clearmodifiers ctrl+F3 keydown shift
sleep 1.8
xdotool keyup shift
sleep 0.5
e2e_expect_eq "$(e2e_probe visible 100)" 1 "Shift held past a second: still in Title"
e2e_expect_watched "$E2E_DIR/watch.txt" "" "Shift held past a second: no preparation"

xdotool key --clearmodifiers ctrl+F3 keydown shift
sleep 0.5
xdotool keyup shift
e2e_wait_ready || e2e_fail "Shift let go within a second: the capture goes on"
e2e_key Escape
e2e_wait_buttons 1 || e2e_fail "Esc in Ready returns to the title"

# A text of 103 keystrokes: enough to be stored if it were finished.
long="私は毎朝公園を散歩します。今日は雨が降っています。明日は晴れるでしょう。私は毎朝公園を散歩します。"
e2e_probe clipboard-text "$long"
e2e_key ctrl+F3
e2e_wait_ready || e2e_abort "the start key did not lead to Ready"
e2e_type "watasiha"
e2e_shot_until typing_before "the typing clock" e2e_output_is yes e2e_typing_clock
e2e_expect_eq "$(e2e_typing_clock)" yes "typing began"

e2e_probe clipboard-text "別の文です。"
e2e_watch_preparation "$E2E_DIR/watch.txt" 1500
e2e_key ctrl+F3
sleep 1.0
e2e_expect_watched "$E2E_DIR/watch.txt" "" "start key while typing: no preparation"
e2e_type "mai"
e2e_shot typing_after
e2e_expect_eq "$(e2e_typing_clock)" yes "start key while typing: the run goes on"
e2e_key Escape
e2e_wait_pixel 2 0 "$E2E_TITLE_PIXEL" || e2e_fail "Esc while typing returns to the title"
e2e_expect_eq "$(e2e_file_size Record.bin)" 0 "Esc while typing records nothing"

e2e_probe clipboard-text "$long"
e2e_key ctrl+F3
e2e_wait_ready || e2e_abort "the start key did not lead to Ready again"
e2e_type "watasihamaiasa"
e2e_probe close
e2e_wait_exit 10 || e2e_fail "closing while typing ends the program"
e2e_expect_eq "$(e2e_file_size Record.bin)" 5008 "Record.bin saved at exit"
e2e_expect_eq "$(e2e_slot 32)" 0 "the unfinished run is not recorded"
