# A UserReadings.txt that another program holds open: the correction cannot be written, the
# program says so and leaves the user's file as it was (never a file of the one new line in its
# place), and the run still gets the correction.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../capture.sh"
printf '# mine\r\n今日\tこんにち\r\n' >"$E2E_DIR/UserReadings.txt"
cp "$E2E_DIR/UserReadings.txt" "$E2E_DIR/UserReadings.orig"
e2e_start

e2e_notepad_select "風車が回る。" || e2e_abort "notepad did not start"
e2e_key ctrl+F3
e2e_wait_ready || e2e_abort "the start key did not lead to Ready"

"$E2E_WINE" "$MIRABO_PROBE" hold "$(e2e_windows_path "$E2E_DIR/UserReadings.txt")" 30000 \
  >"$E2E_DIR/hold.txt" 2>/dev/null </dev/null &
hold_pid=$!
e2e_wait_until "UserReadings.txt held open" grep -q held "$E2E_DIR/hold.txt" ||
  e2e_abort "the other program could not open UserReadings.txt"
e2e_key F2
e2e_wait_dialog 読みの修正 || e2e_abort "F2 did not open the correction dialog"
e2e_key Down Return
failure_said() { e2e_probe statics 読みの修正 | grep -q 'UserReadings.txt に書き込めませんでした'; }
e2e_wait_until "the failure said" failure_said ||
  e2e_fail "no message for a UserReadings.txt that cannot be written"
e2e_wait_dialog_focused 読みの修正 || e2e_fail "the message does not have the keyboard"
e2e_key Return
e2e_wait_no_dialog || e2e_fail "the message did not close"
kill "$hold_pid" 2>/dev/null
wait "$hold_pid" 2>/dev/null
e2e_expect_eq "$(cmp "$E2E_DIR/UserReadings.txt" "$E2E_DIR/UserReadings.orig" && echo same)" same \
  "the user's file left as it was"
e2e_wait_keyboard || e2e_fail "the main window did not get the keyboard back"
e2e_type "huusyagamawaru."
e2e_wait_pixel 2 0 "$E2E_RESULT_PIXEL" || e2e_fail "the run got the correction all the same"
e2e_probe close
e2e_wait_exit 10 || e2e_fail "the program did not end"
