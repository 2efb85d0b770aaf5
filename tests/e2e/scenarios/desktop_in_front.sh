# Under openbox with managed windows, notepad covering the screen: whatever a preparation shows
# comes to the front and takes the keyboard: a long preparation's dialog is stacked above notepad
# with the keyboard, and Esc in it cancels; then the program's window, ready for the keys.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../capture.sh"
source "$(dirname "$0")/../desktop.sh"
e2e_start

sentence="私は毎朝公園を散歩します。今日は雨が降っています。明日は晴れるでしょう。"
long=""
# A line each, as notepad lays out short lines at once (one line of them all took it seconds).
for i in $(seq 1 1000); do long+="$sentence"$'\r\n'; done
# Many words of the user's own that begin with 私 and never occur: every 私 of the text is
# compared with each of them, which keeps the preparation dialog up for a few seconds.
seq 1 300000 | sed 's/^/私x/; s/$/	わたし/' >"$E2E_DIR/UserReadings.txt"
E2E_TIMEOUT=$E2E_START_TIMEOUT e2e_notepad_select "$long" || e2e_abort "notepad did not start"
e2e_notepad_cover || e2e_abort "notepad could not be moved over the program"
loaded() { [ "$(e2e_probe notepad-text | wc -c)" -gt 100000 ]; }
E2E_TIMEOUT=$E2E_START_TIMEOUT e2e_wait_until "notepad's text loaded" loaded ||
  e2e_abort "notepad did not load the long text"
e2e_notepad_focus

# Watched with the X tools alone, which answer at once.
e2e_key ctrl+F3
e2e_watch_in_front 処理中 10 ||
  e2e_fail "the preparation dialog was never in front of notepad with the keyboard"
# Esc in the dialog is its キャンセル.
e2e_key Escape
e2e_wait_no_dialog || e2e_fail "Esc did not cancel the preparation"
e2e_expect_soon 1 "a cancelled preparation stays on the title screen" e2e_probe visible 100
e2e_wait_keyboard || e2e_fail "after the cancelled preparation the main window has the keyboard"

# Back to notepad and its text again, the user's words put away (the dialog had been kept up by
# them, at the cost of seconds of every core).
: >"$E2E_DIR/UserReadings.txt"
e2e_notepad_focus
e2e_key ctrl+F3
e2e_wait_ready || e2e_abort "the second start key did not lead to Ready"
e2e_type "watashihamaiasakouenwosanposhimasu."
e2e_typing_clock_shows() { [ "$(e2e_typing_clock)" = yes ]; }
e2e_shot_until typed "the first sentence typed" e2e_typing_clock_shows ||
  e2e_fail "the typed keys reached the program"
