# Correcting a reading in place: the doubtful 風車 of a captured sentence (かざぐるま won over
# ふうしゃ by a small margin) is marked in the sentence band; F2 while typing opens the correction
# dialog on it, ↓ picks the dictionary's other reading, OK restarts the line with the new guide
# and writes UserReadings.txt, and a second preparation without a restart reads 風車 the new
# way. A reading that is not kana is refused.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../capture.sh"
e2e_start

FIX=読みの修正
WORDS=2003
READING=2006

# red_span: "left right" of the mark's pixels in the sentence band of the last screenshot.
red_span() {
  e2e_shot_rows 18 54 | awk '
    {
      for (x = 0; x < 600; x++)
        if ($(x * 3 + 1) >= 200 && $(x * 3 + 2) < 60 && $(x * 3 + 3) < 60) {
          if (left == "" || x < left) left = x
          if (x > right) right = x
        }
    }
    END { if (left == "") print "none"; else print left, right }'
}

e2e_notepad_select "今日は風車が回る。" || e2e_abort "notepad did not start"
e2e_key ctrl+F3
e2e_wait_ready || e2e_abort "the start key did not lead to Ready"
red_marked() { [ "$(red_span)" != none ]; }
e2e_shot_until marked "the doubtful word marked" red_marked
# 今日は is 48 pixels of the 16-pixel screen font after the band's 2-pixel edge: 風車 is 50 … 81.
span=$(red_span)
e2e_expect_eq "$([ "${span% *}" -ge 50 ] && [ "${span% *}" -le 52 ] && [ "${span#* }" -ge 78 ] &&
  [ "${span#* }" -le 81 ] && echo under)" under "the dotted line lies under 風車 only ($span)"

e2e_type "kyouha"
e2e_key F2
e2e_wait_dialog "$FIX" || e2e_abort "F2 did not open the correction dialog"
e2e_expect_eq "$(e2e_probe list "$FIX" $WORDS | cut -f1,2 | tr '\t\n' '= ' | sed 's/ $//')" \
  "今日=きょう は=は 風車=かざぐるま が=が 回る=まわる 。=。" "the sentence's words and readings"
e2e_expect_eq "$(e2e_probe list "$FIX" $WORDS | sed -n 3p | cut -f3)" "ほかの読みもありえます" \
  "風車 is said to be in doubt"
e2e_expect_eq "$(e2e_probe combo "$FIX" $READING | head -2 | tr '\n' ' ')" "かざぐるま ふうしゃ " \
  "the dialog opened on 風車, its reading first, then the likeliest other"
import -window root "$E2E_DIR/dialog.png" 2>/dev/null
e2e_key Down
e2e_expect_soon "ふうしゃ" "↓ picks the other reading" e2e_probe dialog-text "$FIX" $READING
e2e_key Return
e2e_wait_no_dialog || e2e_abort "OK did not close the dialog"
e2e_wait_keyboard || e2e_fail "the main window did not get the keyboard back"
e2e_expect_eq "$(od -An -c "$E2E_DIR/UserReadings.txt" | tr -s ' \n' ' ')" \
  "$(printf '\xEF\xBB\xBF風車\tふうしゃ\r\n' | od -An -c | tr -s ' \n' ' ')" \
  "UserReadings.txt created with the correction"
# The line starts again: with the old guide these keys would not finish it.
e2e_type "kyouhahuusyagamawaru."
e2e_wait_pixel 2 0 "$E2E_RESULT_PIXEL" || e2e_fail "the corrected guide, typed, reached the result"
e2e_key Return
e2e_wait_pixel 2 0 "$E2E_TITLE_PIXEL" || e2e_fail "Enter returned to the title"

# A later preparation reads the file again without a restart.
e2e_notepad_select "この風車は古い。" || e2e_abort "notepad did not select the second text"
e2e_key ctrl+F3
e2e_wait_ready || e2e_abort "the second start key did not lead to Ready"
e2e_key F2
e2e_wait_dialog "$FIX" || e2e_abort "F2 on Ready did not open the dialog"
e2e_expect_eq "$(e2e_probe list "$FIX" $WORDS | grep '^風車' | cut -f2,3)" "ふうしゃ	あなたの読み" \
  "the second preparation took the user's reading"
e2e_key ctrl+a
e2e_type "kata"
e2e_key Return
e2e_wait_dialog エラー || e2e_fail "a reading in letters was not refused"
e2e_expect_eq "$(e2e_probe statics エラー)" "読みはひらがなかカタカナで入力してください。" \
  "the refusal says why"
e2e_key Return
e2e_expect_soon "$FIX" "the dialog stays open after the refusal" e2e_probe dialogs
e2e_key Escape
e2e_wait_no_dialog || e2e_fail "Esc did not cancel the dialog"
e2e_expect_eq "$(grep -c . "$E2E_DIR/UserReadings.txt")" 1 "a cancelled dialog writes nothing"
e2e_wait_keyboard || e2e_fail "the main window did not get the keyboard back after Esc"
e2e_type "konohuusyahahurui."
e2e_wait_pixel 2 0 "$E2E_RESULT_PIXEL" || e2e_fail "the second sentence read 風車 as ふうしゃ"
e2e_probe close
e2e_wait_exit 10 || e2e_fail "the program did not end"
