# Saving a captured text as a document: the save dialog proposes the first free number, refuses a
# name that leaves Docs and stays open, and writes the head and body byte for byte; after it and
# its message the keys typed reach the run.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../capture.sh"

mkdir -p "$E2E_DIR/Docs"
e2e_make_document "$E2E_DIR/Docs/Doc1.bin" "一" "あ" "あ"
e2e_make_document "$E2E_DIR/Docs/Doc2.bin" "二" "い" "い"
e2e_start

e2e_notepad_select "あいう" || e2e_abort "notepad did not start"
e2e_key ctrl+F3
e2e_expect_soon 0 "the captured text is ready" e2e_probe visible 100
e2e_wait_no_dialog && e2e_wait_keyboard || e2e_fail "after the preparation the main window does not have the keyboard"

e2e_key ctrl+s
e2e_wait_dialog 文書の保存 || e2e_abort "Ctrl+S did not open the save dialog"
e2e_expect_eq "$(e2e_probe dialog-text 文書の保存 1034)" "Doc3" "proposed file name"
e2e_expect_eq "$(e2e_probe dialog-text 文書の保存 1033)" "文書 #3" "proposed title"

# OK has the focus; the title and the file name follow キャンセル. Tabbing into an edit selects
# its text, so typing replaces it.
e2e_key Tab Tab
e2e_type_checked 文書の保存 1033 "私の文書"
e2e_key Tab
e2e_type '..\x'
e2e_key Return
e2e_wait_dialog エラー || e2e_fail "no warning for a name outside Docs"
e2e_expect_eq "$(e2e_probe statics エラー)" \
  "$(printf '文書の保存に失敗しました。\nファイル名をもう一度ご確認ください。')" "warning text"
e2e_key Return
e2e_wait_dialog 文書の保存 || e2e_fail "the save dialog closed after the warning"
e2e_expect_eq "$(e2e_probe dialog-text 文書の保存 1034)" '..\x' "the typed name is kept"
e2e_expect_eq "$(e2e_file_size x.bin)" missing "nothing written beside Docs"

# The focus is back in the file-name edit.
e2e_key End shift+Home
e2e_type "mine"
e2e_key Return
last_static() { e2e_probe statics 文書の保存 | tail -n 1; }
e2e_expect_soon "文書を保存しました。" "saved message" last_static
e2e_key Return
e2e_wait_no_dialog || e2e_fail "the save dialog did not close"
# Back in the run: the keys typed next reach the program, without a click.
e2e_wait_keyboard || e2e_fail "after the save dialog the main window does not have the keyboard"
e2e_type "aiu"
e2e_wait_pixel 2 0 "$E2E_RESULT_PIXEL" || e2e_fail "the keys typed after saving reached the result"

e2e_make_document "$E2E_DIR/expected.bin" "私の文書" "あいう" "あいう"
cmp "$E2E_DIR/expected.bin" "$E2E_DIR/Docs/mine.bin" >&2 || e2e_fail "mine.bin differs from the expected document"
e2e_expect_eq "$(ls "$E2E_DIR/Docs" | sort | tr '\n' ' ')" "Doc1.bin Doc2.bin mine.bin " "files in Docs"

e2e_probe close
e2e_wait_exit 10 || e2e_fail "the program did not end"
