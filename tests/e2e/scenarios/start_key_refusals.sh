# The start key dialog refuses the editing keys that every program relies on (Ctrl+C, Ctrl+V,
# Ctrl+Insert typed into it) with the message for an unavailable combination, and names an
# extended key as the key pressed: Ctrl+Home is stored and shown as "Ctrl + Home".
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"
e2e_start

taken="開始キーの設定に失敗しました。このキーの組み合わせは利用可能でありません。再入力してください。"

# Clicks the title screen's button 開始キーの変更 (475, 79; 120 x 24).
xdotool mousemove $((E2E_X + 535)) $((E2E_Y + 91)) click 1
sleep 0.3
e2e_wait_dialog 開始キーの設定 || e2e_abort "the start key dialog did not open"

# refused <keys> <hot-key value>: typed into the control and confirmed with OK.
refused() {
  e2e_key "$1"
  e2e_expect_eq "$(e2e_probe hotkey 開始キーの設定 100)" "$2" "$1 typed"
  e2e_key Tab space # OK
  e2e_wait_dialog エラー || { e2e_fail "$1: no message"; return; }
  e2e_expect_eq "$(e2e_probe statics エラー)" "$taken" "$1: the key is not available"
  e2e_key Return
  e2e_wait_dialog 開始キーの設定 || e2e_fail "$1: the dialog closed"
}
refused ctrl+c $((0x0243))
refused ctrl+v $((0x0256))
refused ctrl+Insert $((0x022D))

e2e_key ctrl+Home
e2e_expect_eq "$(e2e_probe hotkey 開始キーの設定 100)" $((0x0224)) "Ctrl+Home typed"
e2e_key Tab space # OK
e2e_wait_no_dialog || e2e_fail "OK did not take Ctrl+Home"

e2e_probe close
e2e_wait_exit 10 || e2e_fail "the program did not end"
record="$E2E_DIR/Record.bin"
e2e_expect_eq "$(e2e_int32 "$record" 0)" $((0x24)) "stored key code: Home"
e2e_expect_eq "$(e2e_int32 "$record" 4)" 2 "stored modifiers: Ctrl"
e2e_expect_eq "$(e2e_bytes "$record" 8 26)" "$(e2e_utf16 'Ctrl + Home' | e2e_bytes /dev/stdin 0 22) 0 0 0 0" \
  "stored display text names the key pressed"
