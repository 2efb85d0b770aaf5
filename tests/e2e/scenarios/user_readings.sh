# The user's readings: UserReadings.txt beside the exe reads 今日 as こんにち, so the guide of a
# captured sentence with 今日 asks for "konnnichi"; a bad line in the file changes nothing else.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../capture.sh"
printf '# my readings\n今日\tこんにち\nnot a word line\n' >"$E2E_DIR/UserReadings.txt"
e2e_start

e2e_notepad_select "今日は雨です。" || e2e_abort "notepad did not start"
e2e_key ctrl+F3
e2e_wait_ready || e2e_abort "the start key did not lead to Ready"
# With the dictionary's reading (kyou) these keys would never finish the line.
e2e_type "konnnitihaamedesu."
e2e_wait_pixel 2 0 "$E2E_RESULT_PIXEL" || e2e_fail "the corrected guide, typed, reached the result"
e2e_key Return
e2e_wait_pixel 2 0 "$E2E_TITLE_PIXEL" || e2e_fail "Enter returned to the title"
e2e_probe close
e2e_wait_exit 10 || e2e_fail "the program did not end"
