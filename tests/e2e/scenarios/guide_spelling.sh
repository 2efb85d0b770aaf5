# 設定 → ローマ字の表記: ヘボン式 changes the guide of the next prepared run on the Ready screen
# (shi chi tsu fu instead of si ti tu hu), every spelling stays accepted, and the choice is kept
# in Settings.txt for the next start.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../history.sh"
source "$(dirname "$0")/../capture.sh"

mkdir -p "$E2E_DIR/Docs"
e2e_make_document "$E2E_DIR/Docs/Doc1.bin" "しちつふ" "しちつふ" "しちつふ"
e2e_start

# guide_width: opens the document and prints how wide the guide of the Ready screen is drawn.
guide_width() {
  e2e_key ctrl+o
  e2e_wait_dialog 文書の選択 || e2e_abort "Ctrl+O did not open the selection dialog"
  e2e_key Tab Down Return
  e2e_wait_ready || e2e_abort "the document was not prepared"
  e2e_shot "guide$1"
  local span
  span=$(e2e_ink_span 57 72)
  [ "$span" != none ] || { e2e_fail "no guide on the Ready screen"; echo 0; return; }
  echo $((${span#* } - ${span% *}))
}

standard=$(guide_width 1)
e2e_key Escape
e2e_wait_pixel 2 0 "$E2E_TITLE_PIXEL" || e2e_abort "Esc did not return to the title"

e2e_key alt+s r
e2e_wait_dialog ローマ字の表記 || e2e_abort "the spelling dialog did not open"
e2e_settle # its first paint
e2e_dialog_shot ローマ字の表記 dialog || e2e_fail "no dialog to screenshot"
e2e_key alt+h Return
e2e_wait_no_caption ローマ字の表記 || e2e_fail "OK did not close the dialog"
e2e_expect_soon "guide_spelling=hepburn" "the choice written to Settings.txt" \
  grep -x "guide_spelling=hepburn" "$E2E_DIR/Settings.txt"

hepburn=$(guide_width 2)
# "shichitsufu" has three letters more than "sitituhu".
[ "$hepburn" -gt $((standard + 12)) ] ||
  e2e_fail "the Hepburn guide ($hepburn px) is not wider than the standard one ($standard px)"
# The standard spelling is still accepted.
e2e_type sitituhu
e2e_wait_pixel 2 0 "$E2E_RESULT_PIXEL" || e2e_fail "the standard spelling did not finish the line"
e2e_shot result
e2e_expect_eq "$(e2e_ink_span 95 107)" none "a run that is no drill adds no line to its Result"
e2e_key Return
e2e_wait_pixel 2 0 "$E2E_TITLE_PIXEL" || e2e_fail "Enter did not return to the title"

# Cancel keeps the choice.
e2e_key alt+s r
e2e_wait_dialog ローマ字の表記 || e2e_abort "the spelling dialog did not open again"
e2e_key alt+s
e2e_click_dialog ローマ字の表記 2105
e2e_wait_no_caption ローマ字の表記 || e2e_fail "キャンセル did not close the dialog"
# Esc is キャンセル too.
e2e_key alt+s r
e2e_wait_dialog ローマ字の表記 || e2e_abort "the spelling dialog did not open a third time"
e2e_key alt+s Escape
e2e_wait_no_caption ローマ字の表記 || e2e_fail "Esc did not close the dialog"
e2e_probe close
e2e_wait_exit 10 || e2e_abort "the program did not end"
e2e_expect_eq "$(grep -c "^guide_spelling=hepburn$" "$E2E_DIR/Settings.txt")" 1 "キャンセル changed nothing"

e2e_start
again=$(guide_width 3)
e2e_expect_eq "$again" "$hepburn" "the Hepburn guide again after a restart"
e2e_probe close
e2e_wait_exit 10 || e2e_fail "the program did not end"
