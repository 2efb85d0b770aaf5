# A typed run of 100 keystrokes adds its keys to WeakKeys.bin as soon as it is stored; with fewer
# than 500 keys counted the dialog shows the notice instead of the keyboard, and lists the run's
# kana and its one confusion; a run too short to be stored adds nothing; clearing the history
# empties the totals too.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../history.sh"
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../weak_keys.sh"

caption=苦手なキー
mkdir -p "$E2E_DIR/Docs"
kana50=$(printf 'か%.0s' $(seq 1 50)) # guide "ka" × 50: 100 letters
e2e_make_document "$E2E_DIR/Docs/Doc1.bin" "百打鍵" "$kana50" "$kana50"
kana10=$(printf 'か%.0s' $(seq 1 10))
e2e_make_document "$E2E_DIR/Docs/Doc2.bin" "二十打鍵" "$kana10" "$kana10"
e2e_start

# open_document <row>: Ctrl+O, the row-th document of the list, and the preparation.
open_document() {
  e2e_key ctrl+o
  e2e_wait_dialog 文書の選択 || e2e_abort "Ctrl+O did not open the selection dialog"
  e2e_key Tab
  local i
  for i in $(seq 1 "$1"); do e2e_key Down; done
  e2e_key Return
  e2e_wait_no_dialog && e2e_wait_keyboard ||
    e2e_abort "the preparation did not end with the keyboard in the main window"
}

# The short document first: 20 keystrokes are not stored, and no key is counted.
open_document 2
e2e_type "$(printf 'ka%.0s' $(seq 1 10))"
e2e_wait_pixel 2 0 "51 255 51" || e2e_fail "no result screen after the short run"
e2e_expect_eq "$(e2e_file_size WeakKeys.bin)" missing "a run that is not stored counts no key"
e2e_key Return

open_document 1
# One miss: "x" where the guide shows "k".
e2e_type "x$(printf 'ka%.0s' $(seq 1 50))"
# The program may still be working through the keys when the last one has been sent.
e2e_wait_pixel 2 0 "51 255 51" || e2e_fail "no result screen"
e2e_expect_eq "$(e2e_weak_letter "$E2E_DIR/WeakKeys.bin" k)" "51 1 50" "k: 50 keys and the miss, written with the result"
e2e_expect_eq "$(e2e_weak_letter "$E2E_DIR/WeakKeys.bin" a)" "50 0 50" "a: 50 keys, each timed"

e2e_key alt+r k
e2e_wait_dialog "$caption" || e2e_abort "the weak-key dialog did not open from the result screen"
e2e_settle # its first paint
read -r originX originY left top right bottom < <(e2e_probe rect "$caption" 1101)
[ -n "${bottom:-}" ] || e2e_abort "no keyboard area"
e2e_dialog_shot "$caption" notice || e2e_abort "no dialog to screenshot"
middle=$(((top + bottom) / 2))
[ "$(e2e_count_dark $((left + 20)) $((middle - 10)) $((right - 20)) $((middle + 30)))" -gt 50 ] ||
  e2e_fail "no notice in the middle of the keyboard area"
e2e_expect_eq "$(e2e_count_colour "$left" "$top" "$right" "$bottom" "99 190 123")" 0 "no key drawn below 500 keys"
e2e_expect_eq "$(e2e_probe list "$caption" 1104)" "か	0.9%	101" "the run's kana"
e2e_expect_eq "$(e2e_probe list "$caption" 1106)" "k → x 1回" "the run's confusion"
e2e_expect_eq "$(e2e_probe dialog-text "$caption" 1102)" "" "no key line under the notice"
e2e_key alt+x
e2e_wait_no_caption "$caption" || e2e_fail "閉じる did not close the dialog"

e2e_key Return
e2e_key alt+r t
e2e_wait_dialog タイピング成績の履歴 || e2e_abort "the history dialog did not open"
e2e_key alt+r
e2e_wait_dialog 確認 || e2e_abort "clearing did not ask"
e2e_key y
e2e_wait_no_caption 確認 || e2e_fail "the question did not close after Yes"
e2e_expect_soon "0 0 0" "clearing the history empties the weak-key totals" \
  e2e_weak_letter "$E2E_DIR/WeakKeys.bin" k
e2e_key alt+x
e2e_wait_no_caption タイピング成績の履歴 || e2e_fail "the history dialog did not close"

e2e_probe close
e2e_wait_exit 10 || e2e_fail "the program did not end"
e2e_expect_eq "$(e2e_weak_letter "$E2E_DIR/WeakKeys.bin" k)" "0 0 0" "still empty after the exit"
