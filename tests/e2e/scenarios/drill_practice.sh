# 記録 → 苦手なキーを練習する: below 500 counted keys it shows the weak-key notice and nothing else;
# with totals whose weakest kana is ぬ and one document, it prepares a drill of the document's
# sentences that hold ぬ, which is typed to its end and stored like any run (history, weak-key
# totals, the spelling learned), and its Result screen adds the line of the focus kana; from
# there the next drill is prepared too.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../history.sh"
source "$(dirname "$0")/../weak_keys.sh"
source "$(dirname "$0")/../capture.sh"

mkdir -p "$E2E_DIR/Docs"
# Twelve sentences that hold ぬ (ten make the drill, 20 letters each) and one that does not.
lines=()
for i in 一 二 三 四 五 六 七 八 九 十 百 千; do lines+=("沼$i" "ぬぬぬぬぬぬぬぬぬぬ"); done
e2e_make_document "$E2E_DIR/Docs/Doc1.bin" "ぬの練習" "今日は晴れ。" "きょうははれ。" "${lines[@]}"
e2e_start

e2e_key alt+r p
e2e_wait_dialog ミラボClient || e2e_abort "no notice below 500 counted keys"
e2e_expect_eq "$(e2e_probe statics ミラボClient)" \
  "打鍵数が100以上のタイピング記録で合わせて500打鍵以上を数えると、ここにキーごとのミス率が表示されます。（現在0打鍵）" \
  "the weak-key sheet's notice"
e2e_key Return
e2e_wait_no_caption ミラボClient || e2e_fail "the notice did not close"
e2e_settle
e2e_wait_pixel 2 0 "$E2E_TITLE_PIXEL" || e2e_fail "not the title screen after the notice"

e2e_probe close
e2e_wait_exit 10 || e2e_abort "the program did not end"
# 600 counted keys; of the kana only ぬ has 20 keys, a quarter of them missed; n and u at 300 ms.
printf '%s\n' "letter n 300 300" "letter u 300 300" "kana ぬ 40 10" "kana か 19 0" |
  e2e_weak_keys_file "$E2E_DIR/WeakKeys.bin"
e2e_start

e2e_key alt+r p
e2e_wait_ready || e2e_abort "the drill was not prepared"
e2e_shot ready
[ "$(e2e_ink_span 22 50)" != none ] || e2e_fail "no sentence of the drill on the Ready screen"
# One miss, then the ten lines of "nu" × 10.
e2e_type "x$(printf 'nu%.0s' $(seq 1 100))"
e2e_wait_pixel 2 0 "$E2E_RESULT_PIXEL" || e2e_abort "the drill did not end on the Result screen"
e2e_shot result
[ "$(e2e_ink_span 95 107)" != none ] || e2e_fail "no line of the focus kana on the Result screen"
e2e_expect_eq "$(e2e_slot 32)" 200 "the drill stored with its keystrokes"
e2e_expect_eq "$(e2e_slot 36)" 1 "and its miss"
e2e_expect_eq "$(e2e_weak_letter "$E2E_DIR/WeakKeys.bin" n)" "401 1 400" "the drill's keys join the totals"
e2e_expect_soon "guide_learned=ぬ:nu" "the spelling typed for ぬ learned" \
  grep -x "guide_learned=ぬ:nu" "$E2E_DIR/Settings.txt"

# From the Result screen the next drill is prepared as well; Esc leaves it untyped.
e2e_key alt+r p
e2e_wait_until "the Ready screen" e2e_not e2e_pixel_is 2 0 "$E2E_RESULT_PIXEL" ||
  e2e_abort "no drill prepared from the Result screen"
e2e_wait_no_dialog
e2e_wait_keyboard || e2e_fail "after the preparation the main window does not have the keyboard"
e2e_shot ready2
[ "$(e2e_ink_span 22 50)" != none ] || e2e_fail "no sentence of the second drill on the Ready screen"
e2e_key Escape
e2e_wait_pixel 2 0 "$E2E_TITLE_PIXEL" || e2e_fail "Esc did not leave the drill for the title"
e2e_expect_eq "$(e2e_slot 32)" 200 "a drill left untyped is not stored"
e2e_probe close
e2e_wait_exit 10 || e2e_fail "the program did not end"
