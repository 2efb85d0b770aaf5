# The correction dialog over the typing screen stops the clock: a run with a long pause in the
# dialog is stored with the time typed only, and with the keystrokes typed on the corrected line
# before the dialog still counted.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../capture.sh"
e2e_start

kana="あいうえおかきくけこさしすせそたちつてと。"
e2e_notepad_select "今日は風車が回る。$kana$kana$kana" || e2e_abort "notepad did not start"
e2e_key ctrl+F3
e2e_wait_ready || e2e_abort "the start key did not lead to Ready"
e2e_type "kyouha"
e2e_key F2
e2e_wait_dialog 読みの修正 || e2e_abort "F2 did not open the correction dialog"
# The user thinks it over: these seconds are no typing time.
sleep 6
e2e_key Down Return
e2e_wait_no_dialog || e2e_abort "OK did not close the dialog"
e2e_wait_keyboard || e2e_fail "the main window did not get the keyboard back"
e2e_type "kyouhahuusyagamawaru."
for i in 1 2 3; do e2e_type "aiueokakikukekosasisusesotatituteto."; done
e2e_wait_pixel 2 0 "$E2E_RESULT_PIXEL" || e2e_abort "the run did not reach its result"
result_stored() { [ "$(e2e_slot 32)" -gt 0 ]; }
e2e_wait_until "the result stored" result_stored
e2e_expect_eq "$(e2e_slot 32)" $((6 + 21 + 3 * 36)) \
  "stored keystrokes: those before the correction, the line again, the rest"
e2e_expect_eq "$(e2e_slot 36)" 0 "no misses"
elapsed=$(e2e_slot 40)
e2e_expect_eq "$([ "$elapsed" -lt 6000 ] && echo yes)" yes \
  "the six seconds in the dialog are not in the stored time ($elapsed ms)"
# The run's replay plays its keys on the corrected lines to the end.
e2e_key r
e2e_wait_pixel 5 9 "153 255 153" || e2e_fail "R did not show the typing screen"
e2e_key 4
e2e_wait_pixel 596 9 "255 192 203" || e2e_fail "the replay did not reach the end"
e2e_key Escape
e2e_wait_pixel 2 0 "$E2E_RESULT_PIXEL" || e2e_fail "Esc did not go back to the result"
e2e_probe close
e2e_wait_exit 10 || e2e_fail "the program did not end"
