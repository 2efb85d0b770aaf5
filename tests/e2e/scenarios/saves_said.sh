# With Record.bin and WeakKeys.bin that cannot be written (folders where the files belong), the
# first stored run says so once, naming both files, where they are and why; the next run says
# nothing; the close asks to try again, and once the files can be written the retry writes both
# runs to both files.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../weak_keys.sh"

mkdir -p "$E2E_DIR/Docs" "$E2E_DIR/Record.bin" "$E2E_DIR/WeakKeys.bin"
kana50=$(printf 'か%.0s' $(seq 1 50)) # guide "ka" × 50: 100 letters
e2e_make_document "$E2E_DIR/Docs/Doc1.bin" "百打鍵" "$kana50" "$kana50"
e2e_start

# type_run: the document practised to its end, the result screen shown.
type_run() {
  e2e_key ctrl+o
  e2e_wait_dialog 文書の選択 || e2e_abort "Ctrl+O did not open the selection dialog"
  e2e_key Tab Down Return
  e2e_wait_no_dialog && e2e_wait_keyboard || e2e_abort "the preparation did not end"
  e2e_type "$(printf 'ka%.0s' $(seq 1 50))"
  e2e_wait_pixel 2 0 "51 255 51" || e2e_fail "the result screen"
}

# says <what> <text>: the error box holds the text.
says() {
  local text
  text=$(e2e_probe statics エラー)
  grep -qF -- "$2" <<<"$text" || e2e_fail "$1: the box says '$2' (it says: $(tr '\n' ' ' <<<"$text"))"
}

type_run
e2e_wait_dialog エラー || e2e_abort "no word of the failed saves"
text=$(e2e_probe statics エラー | tr "\n" " ")
e2e_log "the box: $text"
says "records" "タイピングの記録を保存できませんでした。"
says "records" "ファイル: $(e2e_windows_path "$E2E_DIR")\\Record.bin"
says "keys" "苦手なキーの集計を保存できませんでした。"
says "keys" "ファイル: $(e2e_windows_path "$E2E_DIR")\\WeakKeys.bin"
says "reason" "理由: "
says "kept" "次の記録のときと終了するときにもう一度保存します。"
e2e_click_dialog エラー 1 || e2e_fail "the box's OK button"
e2e_wait_no_dialog || e2e_fail "the box closed"
e2e_wait_keyboard || e2e_fail "the keyboard back in the main window"
e2e_key Return

type_run
e2e_settle
e2e_expect_eq "$(e2e_probe dialogs)" "" "the second failed save is not said again"
e2e_key Return

# The close asks; a retry while the files are still blocked asks again.
e2e_probe close
e2e_wait_dialog エラー || e2e_abort "the close said nothing of the unsaved results"
says "at the close" "このまま終了すると、保存できなかった結果は失われます。"
says "at the close" "Record.bin"
says "at the close" "WeakKeys.bin"
e2e_click_dialog エラー 4 || e2e_fail "the retry button"
e2e_settle
e2e_wait_dialog エラー || e2e_fail "a retry that fails asks again"
rmdir "$E2E_DIR/Record.bin" "$E2E_DIR/WeakKeys.bin"
e2e_click_dialog エラー 4 || e2e_fail "the retry button"
e2e_wait_exit 10 || e2e_fail "the program did not end after the retry"
e2e_expect_eq "$(e2e_file_size Record.bin)" 5008 "Record.bin written"
e2e_expect_eq "$(od -An -tu2 -j 208 -N 2 "$E2E_DIR/Record.bin" | tr -d ' ') $(od -An -tu2 -j 256 -N 2 "$E2E_DIR/Record.bin" | tr -d ' ')" \
  "$(date +%Y) $(date +%Y)" "both runs in Record.bin"
e2e_expect_eq "$(e2e_weak_letter "$E2E_DIR/WeakKeys.bin" k | cut -d' ' -f1)" 100 \
  "both runs' keys in WeakKeys.bin"
e2e_expect_eq "$(ls "$E2E_DIR" | grep -c '^mrb.*\.tmp$')" 0 "no temporary file left"
