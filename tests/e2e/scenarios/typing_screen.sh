# The typing screens as a user sees them: a document waits in Ready, the first key starts the
# clock, typed letters of the guide turn grey and the pink bar grows; Esc abandons the run;
# a run typed to its end shows the result screen until Enter. Short runs are not recorded.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"

mkdir -p "$E2E_DIR/Docs"
# Guides "aiueokakikukeko" (15 letters) and "sasisuseso" (10).
e2e_make_document "$E2E_DIR/Docs/Doc1.bin" "かな" "あいうえおかきくけこ" "あいうえおかきくけこ" \
  "さしすせそ" "さしすせそ"
e2e_start

# Both title buttons' visibility, "11" on the title screen.
title_buttons() { echo "$(e2e_probe visible 100)$(e2e_probe visible 101)"; }

open_document() {
  e2e_key ctrl+o
  e2e_wait_dialog 文書の選択 || e2e_abort "Ctrl+O did not open the selection dialog"
  e2e_key Tab Down Return # from キャンセル to the list, its only row, OK
  e2e_wait_no_dialog && e2e_wait_keyboard || e2e_abort "the preparation did not end with the keyboard in the main window"
}

green="153 255 153"
open_document
e2e_expect_soon "00" "Ready hides the buttons" title_buttons
e2e_shot ready
e2e_expect_eq "$(e2e_pixel 10 3)" "$green" "left status box"
e2e_expect_eq "$(e2e_pixel 302 3)" "$green" "progress box without a bar"
e2e_expect_eq "$(e2e_pixel 10 92)" "$green" "next line box"
e2e_expect_eq "$(e2e_pixel 300 21)" "23 233 239" "sentence band, band row 3"
e2e_expect_eq "$(e2e_pixel 300 57)" "23 233 239" "guide band, band row 3"
e2e_expect_eq "$(e2e_ink_span 2 15 2 298)" none "no estimate without 20 results"
e2e_expect_eq "$(e2e_colour_count 2 56 598 72 "127 127 127")" 0 "nothing typed: no grey letters"

e2e_type aiu
e2e_wait_pixel 335 3 "255 192 203"
e2e_shot typing
grey=$(e2e_colour_count 2 56 26 72 "127 127 127")
[ "$grey" -gt 0 ] || e2e_fail "the three typed letters are grey"
e2e_expect_eq "$(e2e_colour_count 2 56 26 72 "0 0 0")" 0 "no black among the typed letters"
[ "$(e2e_colour_count 26 56 598 72 "0 0 0")" -gt 0 ] || e2e_fail "the rest of the guide is black"
# 3 of 25 letters: 36 pixels of the 300-pixel box.
e2e_expect_eq "$(e2e_pixel 335 3)" "255 192 203" "pink bar up to 3/25"
e2e_expect_eq "$(e2e_pixel 336 3)" "$green" "green after the bar"
[ "$(e2e_ink_span 2 15 2 298)" != none ] || e2e_fail "the elapsed time is shown while typing"

e2e_key Escape
e2e_wait_pixel 2 0 "127 127 127"
e2e_shot abandoned
e2e_expect_eq "$(e2e_pixel 2 0)" "127 127 127" "Esc returns to the title screen"
e2e_expect_soon "11" "the buttons are back" title_buttons

open_document
e2e_type aiueokakikukekosasisuseso
e2e_wait_pixel 2 0 "51 255 51"
e2e_shot result
e2e_expect_eq "$(e2e_pixel 2 0)" "51 255 51" "result screen"
[ "$(e2e_ink_span 36 59 210 570)" != none ] || e2e_fail "the notice stands in for the graph"
e2e_key a
e2e_settle
e2e_shot still
cmp -s "$E2E_DIR/result.rgb" "$E2E_DIR/still.rgb" || e2e_fail "a key other than Enter changed the result screen"
e2e_key Return
e2e_wait_pixel 2 0 "127 127 127"
e2e_shot title
e2e_expect_eq "$(e2e_pixel 2 0)" "127 127 127" "Enter returns to the title screen"

e2e_probe close
e2e_wait_exit 10 || e2e_fail "the program did not end"
e2e_expect_eq "$(e2e_file_size Record.bin)" 5008 "Record.bin written at exit"
e2e_expect_eq "$(od -An -tu1 -v -j 208 -N 48 "$E2E_DIR/Record.bin" | tr -d ' 0\n')" "" \
  "a run of 25 keystrokes is not recorded"
