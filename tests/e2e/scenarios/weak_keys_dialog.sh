# 記録 > 苦手なキーを見る with the totals of many runs in WeakKeys.bin: the keys coloured by their
# miss rate, the line for the key under the mouse, the weakest kana and the most frequent
# confusions; Esc closes it as 閉じる does, the start key is off meanwhile, the file unchanged.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../history.sh"
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../weak_keys.sh"

caption=苦手なキー
# Letters as romaji use them; A without a miss, K 15.5 % (red), S exactly 5 % (yellow), Q never
# typed (grey).
cat >"$E2E_DIR/totals.txt" <<'EOF'
letter a 900 150
letter i 700 160
letter u 650 170
letter o 600 165
letter e 400 180
letter n 500 175
letter k 450 230
letter s 380 200
letter t 350 190
letter r 250 210
letter h 200 220
letter m 200 205
letter y 180 240
letter g 120 260
letter d 100 250
letter w 90 270
letter b 80 280
letter z 60 300
letter j 50 320
letter c 40 330
letter f 30 350
letter p 25 360
letter x 20 400
letter l 10 420
letter , 60 300
letter . 40 280
letter - 30 380
letter space 50 260
letter 1 20 420
letter 2 15 430
confusion k l 30
confusion k j 25
confusion k i 15
confusion s a 12
confusion s d 7
confusion i o 9
confusion n m 8
confusion u y 6
confusion t r 5
confusion o p 4
confusion e r 3
confusion r t 2
kana か 300 40
kana き 80 12
kana し 200 10
kana つ 60 9
kana ん 300 6
kana っ 90 14
kana ふ 30 6
kana ぢ 10 5
kana あ 400 0
EOF
e2e_weak_keys_file "$E2E_DIR/WeakKeys.bin" <"$E2E_DIR/totals.txt"
cp "$E2E_DIR/WeakKeys.bin" "$E2E_DIR/WeakKeys.orig"
e2e_start

e2e_key alt+r k
e2e_wait_dialog "$caption" || e2e_abort "記録 > 苦手なキーを見る did not open the dialog"
e2e_settle # its first paint
e2e_expect_eq "$(e2e_probe hotkey-free 2 114)" 1 "the start key is off while the dialog is open"
read -r originX originY left top right bottom < <(e2e_probe rect "$caption" 1101)
[ -n "${bottom:-}" ] || e2e_abort "no keyboard area"
e2e_dialog_shot "$caption" weak_keys || e2e_abort "no dialog to screenshot"

# key <row> <quarters> [width]: the colour inside the key, away from its frame and label.
key() {
  local l t r b
  read -r l t r b < <(e2e_weak_key_box "$left" "$top" "$right" "$bottom" "$@")
  e2e_dialog_pixel $((l + 3)) $((t + 3))
}
e2e_expect_eq "$(key 2 3)" "99 190 123" "A, no miss: green"
e2e_expect_eq "$(key 2 $((3 + 4 * 7)))" "230 70 60" "K, 15.5 %: red"
e2e_expect_eq "$(key 2 $((3 + 4 * 1)))" "255 220 90" "S, 5 %: yellow"
e2e_expect_eq "$(key 1 2)" "225 225 225" "Q, never typed: grey"
e2e_expect_eq "$(key 0 0)" "99 190 123" "1, no miss: green"
e2e_expect_eq "$(key 4 14 6)" "99 190 123" "the space bar, no miss: green"
# I: 9 of 700, 1.2 %: between green and yellow.
read -r r g b <<<"$(key 1 $((2 + 4 * 7)))"
[ "$r" -gt 99 ] && [ "$r" -lt 255 ] && [ "$g" -gt 190 ] || e2e_fail "I is not between green and yellow: $r $g $b"

e2e_expect_eq "$(e2e_probe list "$caption" 1104)" "ふ	20.0%	30
っ	15.5%	90
き	15.0%	80
つ	15.0%	60
か	13.3%	300
し	5.0%	200
ん	2.0%	300" "the weakest kana, at least 20 keys, highest miss rate first"
e2e_expect_eq "$(e2e_probe list "$caption" 1106)" "k → l 30回
k → j 25回
k → i 15回
s → a 12回
i → o 9回
n → m 8回
s → d 7回
u → y 6回
t → r 5回
o → p 4回" "the ten most frequent confusions"

e2e_expect_eq "$(e2e_probe dialog-text "$caption" 1102)" \
  "キーにマウスを置くと、ミス率と所要時間の中央値が表示されます。" "the line before the mouse rests on a key"
read -r l t r b < <(e2e_weak_key_box "$left" "$top" "$right" "$bottom" 2 $((3 + 4 * 7)))
xdotool mousemove $((originX + (l + r) / 2)) $((originY + (t + b) / 2))
e2e_expect_soon "K：ミス率 15.5%（450打鍵中70回）、所要時間の中央値 230ミリ秒" \
  "the line for K under the mouse" e2e_probe dialog-text "$caption" 1102
e2e_dialog_shot "$caption" weak_keys_hover

e2e_key Escape
e2e_wait_no_caption "$caption" || e2e_fail "Esc closes the dialog as 閉じる does"
e2e_expect_eq "$(e2e_probe hotkey-free 2 114)" 0 "the start key is on again"
cmp -s "$E2E_DIR/WeakKeys.bin" "$E2E_DIR/WeakKeys.orig" || e2e_fail "viewing changed WeakKeys.bin"

e2e_probe close
e2e_wait_exit 10 || e2e_fail "the program did not end"
cmp -s "$E2E_DIR/WeakKeys.bin" "$E2E_DIR/WeakKeys.orig" || e2e_fail "the exit changed WeakKeys.bin"
