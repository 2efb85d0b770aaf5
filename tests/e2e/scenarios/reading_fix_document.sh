# A reading corrected in a run from a saved document: the word typed in the dialog goes into
# the current line and the later line holding it, and the document file is rewritten with both
# readings corrected, its head (title, best three) kept byte for byte.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../capture.sh"
source "$(dirname "$0")/../reading_fix.sh"
mkdir -p "$E2E_DIR/Docs"
e2e_make_document "$E2E_DIR/Docs/Doc1.bin" "読みの文書" "工場に行く。" "こうじょうにいく。" \
  "町の工場です。" "まちのこうじょうです。" "おわり" "おわり"
printf '# mine\n今日\tこんにち' >"$E2E_DIR/UserReadings.txt"
e2e_start

FIX=読みの修正
e2e_key ctrl+o
e2e_wait_dialog 文書の選択 || e2e_abort "Ctrl+O did not open the selection dialog"
e2e_key Tab Down Return
e2e_wait_ready || e2e_abort "the document did not lead to Ready"
e2e_key F2
e2e_wait_dialog "$FIX" || e2e_abort "F2 did not open the correction dialog"
e2e_expect_eq "$(e2e_probe list "$FIX" 2003 | head -1 | cut -f1,2)" "工場	こうじょう" \
  "the first word and its reading"
e2e_type_reading "$FIX" 2006 "こうば"
e2e_key Return
e2e_wait_no_dialog || e2e_abort "OK did not close the dialog"
e2e_wait_keyboard || e2e_fail "the main window did not get the keyboard back"
e2e_make_document "$E2E_DIR/expected.bin" "読みの文書" "工場に行く。" "こうばにいく。" \
  "町の工場です。" "まちのこうばです。" "おわり" "おわり"
e2e_expect_eq "$(cmp "$E2E_DIR/Docs/Doc1.bin" "$E2E_DIR/expected.bin" && echo same)" same \
  "the document holds both corrected readings and nothing else changed"
e2e_expect_eq "$(tr -d '\r' <"$E2E_DIR/UserReadings.txt")" "$(printf '# mine\n今日\tこんにち\n工場\tこうば')" \
  "the user's lines kept, the correction added in their line ends"
e2e_type "koubaniiku.matinokoubadesu.owari"
e2e_wait_pixel 2 0 "$E2E_RESULT_PIXEL" || e2e_fail "the corrected guides, typed, reached the result"
e2e_probe close
e2e_wait_exit 10 || e2e_fail "the program did not end"
