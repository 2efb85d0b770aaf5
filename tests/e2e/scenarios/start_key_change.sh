# Changing the start key: the dialog shows the current key and OK on it keeps it, OK on the
# emptied control is refused, a key without modifier gets Alt, Esc typed into the control is
# ignored while Esc elsewhere cancels, cancelling brings the old key back, and a new key replaces
# the old one at once and reaches Record.bin at exit. On a display without a window manager, as
# some users run.
source "$(dirname "$0")/../harness.sh"
e2e_setup no-wm
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../capture.sh"
e2e_start

e2e_notepad_select "あいう" || e2e_abort "notepad did not start"

# Clicks the title screen's button 開始キーの変更 (475, 79; 120 x 24), as a user coming from
# notepad does.
open_dialog() {
  e2e_click 535 91
  e2e_wait_dialog 開始キーの設定 || e2e_abort "the start key dialog did not open"
}

open_dialog
e2e_expect_eq "$(e2e_probe hotkey 開始キーの設定 100)" $((0x0272)) "the dialog shows Ctrl+F3"
e2e_key Tab space # OK on the key as shown
e2e_wait_no_dialog || e2e_fail "OK on the current key closes the dialog"
e2e_notepad_focus
e2e_key ctrl+F3
e2e_wait_ready || e2e_fail "after OK on the current key, Ctrl+F3 still captures"
e2e_key Escape
e2e_wait_buttons 1 || e2e_fail "Esc did not return to the title"

open_dialog
e2e_key BackSpace Tab space # OK with the control emptied
e2e_wait_dialog エラー || e2e_fail "no message for an empty start key"
e2e_expect_eq "$(e2e_probe statics エラー)" \
  "開始キーの組み合わせが正しくありません。再入力してください。" "empty key message"
e2e_key Return
e2e_wait_dialog 開始キーの設定 || e2e_fail "the dialog closed after the empty key message"
e2e_key F3
e2e_expect_soon $((0x0472)) "F3 alone becomes Alt+F3" e2e_probe hotkey 開始キーの設定 100
e2e_key Escape # typed into the control: ignored there
e2e_settle
e2e_expect_eq "$(e2e_probe dialogs)" 開始キーの設定 "Esc in the hot-key control keeps the dialog"
e2e_key Tab Escape # Esc on OK is キャンセル
e2e_wait_no_dialog || e2e_fail "Esc outside the hot-key control did not cancel"

e2e_notepad_focus
e2e_key ctrl+F3
e2e_wait_ready || e2e_fail "after cancelling, Ctrl+F3 does not capture"
e2e_key Escape
e2e_wait_buttons 1 || e2e_fail "Esc did not return to the title"

open_dialog
e2e_key ctrl+shift+a
e2e_expect_soon $((0x0341)) "Ctrl+Shift+A typed" e2e_probe hotkey 開始キーの設定 100
e2e_key Tab space # OK
e2e_wait_no_dialog || e2e_fail "OK did not close the dialog"

e2e_notepad_focus
e2e_key ctrl+F3
sleep 1.5
e2e_expect_eq "$(e2e_probe visible 100)" 1 "Ctrl+F3 no longer captures"
e2e_expect_eq "$(e2e_probe dialogs)" "" "Ctrl+F3 opens nothing"
e2e_notepad_focus
e2e_key ctrl+shift+a
e2e_wait_ready || e2e_fail "Ctrl+Shift+A does not capture"
e2e_key Escape
e2e_wait_buttons 1 || e2e_fail "Esc did not return to the title"

e2e_probe close
e2e_wait_exit 10 || e2e_fail "the program did not end"
record="$E2E_DIR/Record.bin"
e2e_expect_eq "$(e2e_int32 "$record" 0)" $((0x41)) "stored key code"
e2e_expect_eq "$(e2e_int32 "$record" 4)" 6 "stored modifiers: Ctrl and Shift"
e2e_expect_eq "$(e2e_bytes "$record" 8 34)" "$(e2e_utf16 'Ctrl + Shift + A' | e2e_bytes /dev/stdin 0 32) 0 0" \
  "stored display text"
