# Kana input on a desktop with a JIS keymap (jp106): the keys only a JIS keyboard has, ろ and the
# ¥ key (ー), type their kana; 苦手なキーを見る shows kana input's own totals (WeakKeysKana.bin)
# with the kana legends on the keys, its confusions named by kana, and after switching back to
# ローマ字入力 the romaji totals of WeakKeys.bin; viewing changes neither file.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../history.sh"
source "$(dirname "$0")/../weak_keys.sh"
source "$(dirname "$0")/../kana_keys.sh"

# Wine reads the keymap when the program starts.
e2e_desktop_spoil # the display keeps the keymap
setxkbmap -model jp106 -layout jp || e2e_abort "no JIS keymap for the display"

printf 'version=1\ninput_method=kana\n' >"$E2E_DIR/Settings.txt"
mkdir -p "$E2E_DIR/Docs"
e2e_make_document "$E2E_DIR/Docs/Doc1.bin" "JIS" "ロード" "ろーど"
# Kana input's totals, by the keys' letters: か (T) without a miss, ゛ (@) 15 % (red), ん (Y)
# 5 % (yellow), た (Q) never typed (grey).
cat >"$E2E_DIR/kana.txt" <<'TOTALS'
letter t 600 180
letter @ 300 250
letter y 400 200
letter a 500 190
letter s 400 210
letter d 300 200
letter space 100 300
confusion @ [ 45
confusion y u 20
kana が 300 45
kana ん 400 20
kana か 600 0
TOTALS
e2e_weak_keys_file "$E2E_DIR/WeakKeysKana.bin" <"$E2E_DIR/kana.txt"
cat >"$E2E_DIR/romaji.txt" <<'TOTALS'
letter k 450 230
letter a 600 150
confusion k l 30
kana か 300 30
TOTALS
e2e_weak_keys_file "$E2E_DIR/WeakKeys.bin" <"$E2E_DIR/romaji.txt"
cp "$E2E_DIR/WeakKeysKana.bin" "$E2E_DIR/WeakKeysKana.orig"
cp "$E2E_DIR/WeakKeys.bin" "$E2E_DIR/WeakKeys.orig"
e2e_start

e2e_key ctrl+o
e2e_wait_dialog 文書の選択 || e2e_abort "Ctrl+O did not open the selection dialog"
e2e_key Tab Down Return
e2e_wait_no_dialog && e2e_wait_keyboard || e2e_abort "the preparation did not end with the keyboard in the main window"
# ろ ー と ゛: a miss would leave the line unfinished, so the result screen says all were taken.
e2e_kana_keys B11 E13 C02 D11
e2e_wait_pixel 2 0 "51 255 51" || e2e_fail "ろ and ー on the JIS keys did not finish the line"
e2e_key Return
e2e_wait_pixel 2 0 "127 127 127" || e2e_fail "Enter did not return to the title screen"

caption="苦手なキー（かな入力）"
e2e_key alt+r k
e2e_wait_dialog "$caption" || e2e_abort "苦手なキーを見る did not open the dialog of kana input's totals"
e2e_settle # its first paint
read -r originX originY left top right bottom < <(e2e_probe rect "$caption" 1101)
[ -n "${bottom:-}" ] || e2e_abort "no keyboard area"
e2e_dialog_shot "$caption" kana_weak_keys || e2e_abort "no dialog to screenshot"
key() {
  local l t r b
  read -r l t r b < <(e2e_weak_key_box "$left" "$top" "$right" "$bottom" "$@")
  e2e_dialog_pixel $((l + 3)) $((t + 3))
}
e2e_expect_eq "$(key 1 $((2 + 4 * 4)))" "99 190 123" "か (T), no miss: green"
e2e_expect_eq "$(key 1 $((2 + 4 * 10)))" "230 70 60" "゛ (@), 15 %: red"
e2e_expect_eq "$(key 1 $((2 + 4 * 5)))" "255 220 90" "ん (Y), 5 %: yellow"
e2e_expect_eq "$(key 1 2)" "225 225 225" "た (Q), never typed: grey"
e2e_expect_eq "$(key 2 $((3 + 4 * 7)))" "225 225 225" "の (K): romaji's K counts are not these"
e2e_expect_eq "$(e2e_probe list "$caption" 1106)" "゛ → ゜ 45回
ん → な 20回" "the confusions named by the keys' kana"
e2e_expect_eq "$(e2e_probe list "$caption" 1104)" "が	15.0%	300
ん	5.0%	400" "the weakest kana of kana input"
read -r l t r b < <(e2e_weak_key_box "$left" "$top" "$right" "$bottom" 1 $((2 + 4 * 10)))
xdotool mousemove $((originX + (l + r) / 2)) $((originY + (t + b) / 2))
e2e_expect_soon "゛：ミス率 15.0%（300打鍵中45回）、所要時間の中央値 250ミリ秒" \
  "the line for the ゛ key, named by its legend" e2e_probe dialog-text "$caption" 1102
e2e_key alt+x
e2e_wait_no_caption "$caption" || e2e_fail "閉じる did not close the dialog"

# Back to romaji input: the sheet of WeakKeys.bin under its own caption.
e2e_key alt+s i
e2e_wait_dialog 入力方式の設定 || e2e_abort "設定 → 入力方式 did not open its dialog"
e2e_key Up Return
e2e_wait_no_caption 入力方式の設定 || e2e_abort "OK did not close the dialog"
e2e_expect_soon "input_method=romaji" "romaji input kept in Settings.txt" \
  grep -x 'input_method=romaji' "$E2E_DIR/Settings.txt"
e2e_key alt+r k
e2e_wait_dialog 苦手なキー || e2e_abort "苦手なキーを見る did not open the dialog of romaji input's totals"
e2e_expect_eq "$(e2e_probe list 苦手なキー 1106)" "k → l 30回" "romaji input's confusions"
e2e_key alt+x
e2e_wait_no_caption 苦手なキー || e2e_fail "閉じる did not close the dialog"

e2e_probe close
e2e_wait_exit 10 || e2e_fail "the program did not end"
cmp -s "$E2E_DIR/WeakKeysKana.bin" "$E2E_DIR/WeakKeysKana.orig" || e2e_fail "WeakKeysKana.bin changed"
cmp -s "$E2E_DIR/WeakKeys.bin" "$E2E_DIR/WeakKeys.orig" || e2e_fail "WeakKeys.bin changed"
