# Kana input end to end: 設定 → 入力方式 chooses かな入力 (kept in Settings.txt); a document typed
# by the physical keys of a JIS keyboard while the display's keymap is a US one (the keys of the
# main block are read by their scan codes: the US "[" key is ゛), with a miss on the ゛ key; the
# guide shows the keys as kana; the run is stored in Record.bin and its keys in WeakKeysKana.bin,
# WeakKeys.bin untouched.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../history.sh"
source "$(dirname "$0")/../weak_keys.sh"
source "$(dirname "$0")/../kana_keys.sh"

mkdir -p "$E2E_DIR/Docs"
# 11 keys a sentence: か ゛ っ こ う の は ゜ ん や 。; ten sentences, 110 keys.
sentence=がっこうのぱんや。
keys11="D05 D11 S-B01 B05 E04 C08 C04 D12 D06 E07 S-B09"
lines=()
for i in $(seq 1 10); do lines+=("学校のパン屋。" "$sentence"); done
e2e_make_document "$E2E_DIR/Docs/Doc1.bin" "かな入力" "${lines[@]}"
e2e_start

e2e_key alt+s i
e2e_wait_dialog 入力方式の設定 || e2e_abort "設定 → 入力方式 did not open its dialog"
e2e_key Down Return # from ローマ字入力, the default, to かな入力; OK
e2e_wait_no_caption 入力方式の設定 || e2e_abort "OK did not close the dialog"
e2e_expect_soon "input_method=kana" "the choice is kept in Settings.txt" \
  grep -x 'input_method=kana' "$E2E_DIR/Settings.txt"

e2e_key ctrl+o
e2e_wait_dialog 文書の選択 || e2e_abort "Ctrl+O did not open the selection dialog"
e2e_key Tab Down Return
e2e_wait_no_dialog && e2e_wait_keyboard || e2e_abort "the preparation did not end with the keyboard in the main window"
e2e_shot kana_ready
# The guide shows full-width kana legends: 11 of them reach well past 11 half-width letters.
read -r inkLeft inkRight <<<"$(e2e_ink_span 56 72 2 598)"
[ "${inkRight:-0}" -gt 150 ] || e2e_fail "the guide shows 11 kana legends (ink up to x=${inkRight:-none})"

# The first sentence with a miss: ゜ (D12) where ゛ (D11) is due.
e2e_kana_keys D05 D12 D11
e2e_wait_pixel 303 3 "255 192 203" || e2e_fail "the bar did not grow with the first keys"
e2e_kana_keys S-B01 B05 E04 C08
e2e_shot_until kana_typing "five keys typed grey" \
  test "$(e2e_colour_count 2 56 120 72 "127 127 127")" -gt 0
e2e_expect_eq "$(e2e_colour_count 100 56 598 72 "127 127 127")" 0 "the keys still to type are not grey"
e2e_kana_keys C04 D12 D06 E07 S-B09
for i in $(seq 2 10); do e2e_kana_keys $keys11; done
e2e_wait_pixel 2 0 "51 255 51" || e2e_abort "no result screen after the kana run"
e2e_shot kana_result

e2e_expect_eq "$(e2e_stored_result 0)" "110 1" "the run stored: 110 keystrokes and the miss"
e2e_expect_eq "$(e2e_file_size WeakKeys.bin)" missing "romaji input's totals untouched"
e2e_expect_eq "$(e2e_weak_letter "$E2E_DIR/WeakKeysKana.bin" @)" "11 1 10" \
  "゛ (the @ key): 10 keys and the miss of ゜ where it was due"
e2e_expect_eq "$(e2e_weak_letter "$E2E_DIR/WeakKeysKana.bin" '[')" "10 0 10" "゜ (the [ key)"
e2e_expect_eq "$(e2e_weak_letter "$E2E_DIR/WeakKeysKana.bin" t)" "10 0 9" "か (the T key), the first key untimed"
e2e_expect_eq "$(e2e_weak_letter "$E2E_DIR/WeakKeysKana.bin" '>')" "10 0 10" "。 (Shift with the . key)"

e2e_key Return
e2e_probe close
e2e_wait_exit 10 || e2e_fail "the program did not end"
e2e_expect_eq "$(grep -c 'input_method=kana' "$E2E_DIR/Settings.txt")" 1 "Settings.txt kept"
