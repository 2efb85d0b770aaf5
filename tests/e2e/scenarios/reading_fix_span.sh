# A part of the sentence that is no word of the list: selected in the sentence with the keys,
# it becomes the part to correct, offered with the reading of the words it covers; its new
# reading goes into UserReadings.txt under that part and into the guide. A line the user then
# adds to the file in an editor is read by the next preparation, without a restart.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../capture.sh"
source "$(dirname "$0")/../reading_fix.sh"
e2e_start

FIX=読みの修正
e2e_notepad_select "今日は雨です。" || e2e_abort "notepad did not start"
e2e_key ctrl+F3
e2e_wait_ready || e2e_abort "the start key did not lead to Ready"
e2e_key F2
e2e_wait_dialog "$FIX" || e2e_abort "F2 did not open the correction dialog"
# From the reading, back past the list to the sentence; select its first three characters.
e2e_key shift+Tab shift+Tab Home shift+Right shift+Right shift+Right Tab Tab
e2e_expect_soon "直す語：今日は" "the selected part is the one to correct" \
  e2e_probe dialog-text "$FIX" 2004
e2e_expect_eq "$(e2e_probe dialog-text "$FIX" 2006)" "きょうは" \
  "offered with the readings of the words it covers"
e2e_expect_eq "$(e2e_probe list "$FIX" 2003 | cut -f1 | head -2 | tr '\n' ' ')" "今日 は " \
  "the list still shows the engine's words"
e2e_type_reading "$FIX" 2006 "こんにちは"
e2e_key Return
e2e_wait_no_dialog || e2e_abort "OK did not close the dialog"
e2e_wait_keyboard || e2e_fail "the main window did not get the keyboard back"
e2e_expect_eq "$(tail -c +4 "$E2E_DIR/UserReadings.txt" | tr -d '\r')" "$(printf '今日は\tこんにちは')" \
  "the part and its reading written"
e2e_type "konnnitihaamedesu."
e2e_wait_pixel 2 0 "$E2E_RESULT_PIXEL" || e2e_fail "the corrected guide, typed, reached the result"
e2e_key Return
e2e_wait_pixel 2 0 "$E2E_TITLE_PIXEL" || e2e_fail "Enter returned to the title"

printf '雨\tう\r\n' >>"$E2E_DIR/UserReadings.txt"
e2e_notepad_select "雨です。" || e2e_abort "notepad did not select the second text"
e2e_key ctrl+F3
e2e_wait_ready || e2e_abort "the second start key did not lead to Ready"
# With the dictionary's reading (ame) these keys would never finish the line.
e2e_type "udesu."
e2e_wait_pixel 2 0 "$E2E_RESULT_PIXEL" || e2e_fail "the line added in an editor was read"
e2e_probe close
e2e_wait_exit 10 || e2e_fail "the program did not end"
