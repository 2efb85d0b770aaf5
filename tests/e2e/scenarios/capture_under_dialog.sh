# While one of the program's modal dialogs is open (About box, document selection, records per
# document) the start key starts no preparation, whether notepad or the dialog is in front; once
# the dialogs are closed it works again.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../capture.sh"
e2e_start

# start_key_ignored <what> <caption of the open dialog>
start_key_ignored() {
  e2e_watch_preparation "$E2E_DIR/watch.txt" 2000
  e2e_key ctrl+F3
  sleep 1.5
  e2e_expect_watched "$E2E_DIR/watch.txt" "" "$1: no preparation"
  e2e_expect_eq "$(e2e_probe dialogs)" "$2" "$1: only the dialog is open"
  e2e_expect_eq "$(e2e_probe visible 100)" 1 "$1: still in Title"
}

selection="私は毎朝公園を散歩します。今日は雨が降っています。"
e2e_probe clipboard-text "古い文です。" || e2e_fail "clipboard set"

e2e_key alt+h v
e2e_wait_dialog バージョン情報 || e2e_abort "the About box did not open"
e2e_notepad_select "$selection" || e2e_abort "notepad did not start"
start_key_ignored "About box, notepad in front" バージョン情報
e2e_expect_eq "$(e2e_probe clipboard-get)" "古い文です。" "About box: nothing was copied"
e2e_expect_eq "$(e2e_probe notepad-text)" "$selection" "About box: notepad's text unchanged"
e2e_click_dialog バージョン情報 1026 # OK
# With notepad in front, a loaded desktop sometimes takes the first click on the About box only to
# bring it forward; the user sees it still open and clicks OK again.
if ! E2E_TIMEOUT=3 e2e_wait_no_dialog; then
  e2e_click_dialog バージョン情報 1026
  e2e_wait_no_dialog || e2e_fail "OK did not close the About box"
fi
e2e_click 150 9 # back to the program, as a user clicks its window
e2e_wait_keyboard || e2e_fail "the main window has the keyboard again"

e2e_key ctrl+o
e2e_wait_dialog 文書の選択 || e2e_abort "the selection dialog did not open"
start_key_ignored "document selection in front" 文書の選択
e2e_key space # キャンセル
e2e_wait_no_dialog || e2e_fail "キャンセル did not close the selection dialog"

e2e_key alt+r r
e2e_wait_dialog 文書のタイピング記録 || e2e_abort "the records dialog did not open"
start_key_ignored "records per document in front" 文書のタイピング記録
e2e_key Return # 閉じる
e2e_wait_no_dialog || e2e_fail "閉じる did not close the records dialog"

# With every dialog closed the start key works again: the window is in front, so the text on
# the clipboard is prepared.
e2e_wait_keyboard || e2e_fail "the main window has the keyboard again"
e2e_key ctrl+F3
e2e_wait_ready || e2e_fail "the start key works again after the dialogs"
