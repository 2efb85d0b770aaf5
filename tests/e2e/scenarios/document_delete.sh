# Deleting documents: No keeps the file, Yes deletes it and says so, and a document that another
# program holds open is not deleted and the failure is shown.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"

mkdir -p "$E2E_DIR/Docs"
e2e_make_document "$E2E_DIR/Docs/Doc1.bin" "一" "あ" "あ"
e2e_make_document "$E2E_DIR/Docs/Doc2.bin" "二" "い" "い"
e2e_start

# choose_for_deletion <file name>: Ctrl+Delete, that file's row, OK; waits for the question.
choose_for_deletion() {
  e2e_key ctrl+Delete
  e2e_wait_dialog 文書の選択 || { e2e_fail "Ctrl+Delete did not open the selection dialog"; return 1; }
  e2e_expect_eq "$(e2e_probe statics 文書の選択)" "削除する文書を選んでください。" "delete prompt"
  local row i
  row=$(e2e_probe list 文書の選択 1024 | awk -F '\t' -v n="$1" '$2 == n { print NR; exit }')
  [ -n "$row" ] || { e2e_fail "$1 is not listed"; return 1; }
  e2e_key Tab
  for i in $(seq 1 "$row"); do e2e_key Down; done
  e2e_key Return
  e2e_wait_dialog 確認 || { e2e_fail "no confirmation asked for $1"; return 1; }
  e2e_expect_eq "$(e2e_probe statics 確認)" \
    "$(printf '文書(ファイル名：%s)を削除します。\nよろしいですか。' "$1")" "question for $1"
}

choose_for_deletion Doc1.bin
e2e_key Return # No is the default
e2e_wait_no_dialog || e2e_fail "answering No left a dialog open"
e2e_expect_eq "$(e2e_file_size Docs/Doc1.bin)" "$(e2e_file_size Docs/Doc2.bin)" "No keeps Doc1.bin"

choose_for_deletion Doc1.bin
e2e_key y
e2e_wait_dialog 文書の削除 || e2e_fail "no message after deleting"
e2e_expect_eq "$(e2e_probe statics 文書の削除)" "指定された文書を削除しました。" "deleted message"
e2e_key Return
e2e_wait_no_dialog || e2e_fail "the deleted message did not close"
e2e_expect_eq "$(e2e_file_size Docs/Doc1.bin)" missing "Yes deletes Doc1.bin"

"$E2E_WINE" "$MIRABO_PROBE" hold "$(e2e_windows_path "$E2E_DIR/Docs/Doc2.bin")" 30000 \
  >"$E2E_DIR/hold.txt" 2>/dev/null </dev/null &
E2E_HOLD_PID=$!
e2e_wait_until "Doc2.bin held open" grep -q held "$E2E_DIR/hold.txt" ||
  e2e_fail "the other program could not open Doc2.bin"
choose_for_deletion Doc2.bin
e2e_key y
e2e_wait_dialog エラー || e2e_fail "no failure message for a document held open"
e2e_expect_eq "$(e2e_probe statics エラー)" "指定された文書を削除できませんでした。" "failure message"
e2e_key Return
e2e_wait_no_dialog || e2e_fail "the failure message did not close"
[ -f "$E2E_DIR/Docs/Doc2.bin" ] || e2e_fail "Doc2.bin was deleted while held open"

e2e_probe close
e2e_wait_exit 10 || e2e_fail "the program did not end"
