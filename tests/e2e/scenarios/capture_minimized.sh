# The start key in notepad while the program is minimized: the window comes back from the task
# bar, in front, with the keyboard, and the keys typed next make the run.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../capture.sh"
e2e_start

e2e_notepad_select "今日は雨。" || e2e_abort "notepad did not start"
# The user minimizes the program with its title bar's button.
xdotool windowminimize --sync "$E2E_XID"
e2e_expect_soon 1 "the window is minimized" e2e_probe minimized
e2e_notepad_focus

e2e_key ctrl+F3
e2e_wait_ready || e2e_abort "the start key did not lead to Ready"
e2e_expect_eq "$(e2e_probe minimized)" 0 "the window is restored"
e2e_type "kyouhaame."
e2e_wait_pixel 2 0 "$E2E_RESULT_PIXEL" || e2e_fail "the keys typed after the start key made the run"
e2e_key Return
e2e_wait_pixel 2 0 "$E2E_TITLE_PIXEL" || e2e_fail "Enter returned to the title"
