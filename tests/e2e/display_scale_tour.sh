# The whole program at the prefix's DPI (E2E_TOUR_DPI): the client area and every screen scaled,
# every dialog with its texts whole and its painted parts at their size. Sourced by the
# display_scale_<dpi> scenarios.
source "$(dirname "$0")/../harness.sh"
# The room a monitor at that scale has (a 200 % display is a large one), for the window and
# the largest dialog.
export WINE_ENV_SCREEN="$((1280 * E2E_TOUR_DPI / 96))x$((1024 * E2E_TOUR_DPI / 96))x24"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../capture.sh"
source "$(dirname "$0")/../history.sh"
source "$(dirname "$0")/../weak_keys.sh"
source "$(dirname "$0")/../display_scale.sh"

e2e_set_dpi "$E2E_TOUR_DPI"
e2e_scale_fixtures
e2e_start
px() { e2e_px "$1"; }

# --- Title screen ---------------------------------------------------------------------------
e2e_expect_eq "$E2E_W x $E2E_H" "$(px 600) x $(px 108)" "client area"
e2e_shot title
e2e_expect_eq "$(e2e_pixel "$(px 2)" 0)" "127 127 127" "title gradient, row 0"
e2e_expect_eq "$(e2e_pixel "$(px 2)" "$(px 50)")" "186 186 186" "title gradient, 50 of 108 rows down"
e2e_expect_eq "$(e2e_pixel "$(px 599)" "$(px 50)")" "186 186 186" "title gradient, right end of the row"
read -r r g b <<<"$(e2e_pixel "$(px 300)" $(($(px 108) - 1)))"
[ "$r" -ge 253 ] && [ "$r" = "$g" ] && [ "$g" = "$b" ] || e2e_fail "title gradient, last row: $r $g $b"
# The start key line (タイピングする文章を選んで開始キー(Ctrl + F3)を押す。, 90 to 501 at 96 DPI).
read -r left right <<<"$(e2e_ink_span "$(px 42)" "$(px 57)")"
e2e_near "$left" "$(px 90)" 3 && e2e_near "$right" "$(px 501)" 3 ||
  e2e_fail "start key line at $left to $right, expected about $(px 90) to $(px 501)"
for button in "101 5" "100 475"; do
  read -r id x <<<"$button"
  e2e_expect_eq "$(e2e_probe child-rect "$id")" "$(px "$x") $(px 79) $(px $((x + 120))) $(px 103)" \
    "title button $id at its scaled place"
done
# The buttons' texts stay inside them: no ink in the rows of the buttons between the two.
e2e_expect_eq "$(e2e_ink_span "$(px 79)" $(($(px 103) - 1)) "$(px 130)" "$(px 180)")" none \
  "nothing of the buttons or the text beside the history button"

# --- Dialogs of the title screen --------------------------------------------------------------
e2e_key alt+h v
e2e_scale_dialog バージョン情報 about 10 "MS UI Gothic"
# The measure finds a cut text: in a font twice the template's the About box's texts overflow.
e2e_probe fit バージョン情報 20 "MS UI Gothic" >"$E2E_DIR/oversized.txt"
grep -q '^cut ' "$E2E_DIR/oversized.txt" || e2e_fail "texts twice as large were not found cut: $(cat "$E2E_DIR/oversized.txt")"
e2e_click_dialog バージョン情報 1026
e2e_wait_no_dialog

e2e_key alt+s s
e2e_scale_dialog 開始キーの設定 start_key 10 "MS UI Gothic"
e2e_click_dialog 開始キーの設定 102
e2e_wait_no_dialog

e2e_key alt+r t
if e2e_scale_dialog タイピング成績の履歴 history 10 "MS UI Gothic"; then
  read -r left top right bottom <<<"$E2E_GRAPH"
  # The speed line through the points of the scaled graph area (the first three lie under the
  # scale labels).
  n=0 missing=0
  while read -r x y; do
    n=$((n + 1))
    [ "$n" -le 3 ] && continue
    [ "$(e2e_count_colour $((x - 1)) $((y - 1)) $((x + 2)) $((y + 2)) "30 144 255")" -gt 0 ] ||
      missing=$((missing + 1))
  done < <(e2e_graph_points "$left" "$top" "$right" "$bottom" <"$E2E_DIR/results.txt")
  e2e_expect_eq "$n $missing" "25 0" "the speed line passes through every point"
  # The graph fills the area meant for it: it grows with the dialog.
  [ $((right - left)) -ge "$(px 240)" ] || e2e_fail "the graph is $((right - left)) pixels wide"
  # Its level text above the line.
  [ "$(e2e_count_dark $((left + 4)) $((top + 2)) $((right - 4)) $((top + (bottom - top) / 6)))" -gt 0 ] ||
    e2e_fail "no level text at the top of the graph"
fi
e2e_key alt+x
e2e_wait_no_dialog

e2e_key alt+r r
e2e_scale_dialog 文書のタイピング記録 document_records 10 "MS UI Gothic"
e2e_expect_eq "$(e2e_probe dialog-text 文書のタイピング記録 1048)" 250 "the best speed of the document"
e2e_key alt+x
e2e_wait_no_dialog

e2e_key alt+r k
if e2e_scale_dialog 苦手なキー weak_keys 10 "MS UI Gothic"; then
  read -r originX originY left top right bottom < <(e2e_probe rect 苦手なキー 1101)
  # The keyboard fills its scaled area: K (15.5 % of 450 missed) red, A green, Q grey.
  key() {
    local l t r b
    read -r l t r b < <(e2e_weak_key_box "$left" "$top" "$right" "$bottom" "$@")
    e2e_dialog_pixel $((l + 3)) $((t + 3))
  }
  e2e_expect_eq "$(key 2 $((3 + 4 * 7)))" "230 70 60" "K, red, in its scaled box"
  e2e_expect_eq "$(key 1 2)" "225 225 225" "Q, never typed, grey"
  [ $((right - left)) -ge "$(px 480)" ] || e2e_fail "the keyboard is $((right - left)) pixels wide"
fi
e2e_key alt+x
e2e_wait_no_dialog

# --- Typing screen, with the preparation dialog on the way -----------------------------------
e2e_key ctrl+o
e2e_scale_dialog 文書の選択 select_document 8 "MS Shell Dlg"
e2e_probe fit-when-shown 処理中 8 "MS Shell Dlg" 8000 >"$E2E_DIR/preparation.txt" &
watcher=$!
e2e_key Tab Down Return
e2e_wait_ready || e2e_abort "the document did not lead to Ready"
if wait "$watcher"; then
  e2e_log "ok: every text of 処理中 fits ($(cat "$E2E_DIR/preparation.txt"))"
else
  e2e_fail "texts cut off in 処理中, or it was not seen: $(cat "$E2E_DIR/preparation.txt")"
fi
e2e_shot ready
green="153 255 153"
edge=$((2 * $(px 1)))
cell=$((8 * E2E_DPI / 96))
e2e_expect_eq "$(e2e_pixel "$(px 10)" "$(px 3)")" "$green" "left status box"
e2e_expect_eq "$(e2e_pixel "$(px 590)" "$(px 3)")" "$green" "progress box"
e2e_expect_eq "$(e2e_pixel "$(px 590)" "$(px 100)")" "$green" "next line box"
band="$(e2e_band_colour "$edge" "$(px 36)")"
e2e_expect_eq "$(e2e_pixel "$(px 590)" $(($(px 18) + edge)))" "$band" "sentence band, first row inside its edge"
e2e_expect_eq "$(e2e_pixel "$(px 590)" $(($(px 54) + edge)))" "$band" "guide band, first row inside its edge"
e2e_expect_eq "$(e2e_pixel "$(px 590)" $(($(px 54) + 2 * edge)))" \
  "$(e2e_band_colour $((2 * edge)) "$(px 36)")" "guide band, a row further down"
[ "$(e2e_pixel "$(px 590)" $(($(px 54) + edge - 1)))" != "$band" ] ||
  e2e_fail "the band's edge is as thick as the scale"
[ "$(e2e_ink_span "$(px 2)" "$(px 15)" "$(px 2)" "$(px 298)")" != none ] || e2e_fail "no estimate"
# The guide aiueokakikukeko: 15 letters of the scaled cell.
read -r left right <<<"$(e2e_ink_span $(($(px 54) + edge)) $(($(px 90) - edge)))"
[ -n "${right:-}" ] && [ "$right" -gt $((edge + 14 * cell)) ] && [ "$right" -le $((edge + 15 * cell)) ] ||
  e2e_fail "the guide spans $left to $right, expected to end within the 15th cell of $cell pixels"
# The sentence あいうえおかきくけこ: 10 full-width cells.
read -r left right <<<"$(e2e_ink_span $(($(px 18) + edge)) $(($(px 54) - edge)))"
[ -n "${right:-}" ] && [ "$right" -gt $((edge + 18 * cell)) ] && [ "$right" -le $((edge + 20 * cell)) ] ||
  e2e_fail "the sentence spans $left to $right, expected to end within the 10th full-width cell"
# Typed letters of the guide turn grey, cell by scaled cell.
guide_top=$(($(px 54) + edge)) guide_bottom=$(($(px 54) + edge + 2 * cell))
three_grey() {
  [ "$(e2e_colour_count "$edge" "$guide_top" $((edge + 3 * cell)) "$guide_bottom" "127 127 127")" -gt 0 ] &&
    [ "$(e2e_colour_count "$edge" "$guide_top" $((edge + 3 * cell)) "$guide_bottom" "0 0 0")" = 0 ]
}
e2e_type aiu
e2e_shot_until typing "the three typed letters grey" three_grey || e2e_fail "the typed letters are not grey"
[ "$(e2e_colour_count $((edge + 3 * cell)) "$guide_top" $((edge + 15 * cell)) "$guide_bottom" "0 0 0")" -gt 0 ] ||
  e2e_fail "the rest of the guide is black"
e2e_key Escape
e2e_wait_pixel 2 0 "$E2E_TITLE_PIXEL" || e2e_abort "Esc did not return to the title"

# --- A new text: the save dialog and the result screen --------------------------------------
"$E2E_WINE" "$MIRABO_PROBE" drag 900 800 "今日は雨が降っています。" >"$E2E_DIR/drag.txt" 2>/dev/null </dev/null &
drag=$!
e2e_wait_until "the drag source" grep -q ready "$E2E_DIR/drag.txt"
xdotool mousemove 920 820 sleep 0.2 mousedown 1 sleep 0.2 mousemove 800 700 sleep 0.2 \
  mousemove $((E2E_X + $(px 280))) $((E2E_Y + $(px 45))) sleep 0.2 \
  mousemove $((E2E_X + $(px 300))) $((E2E_Y + $(px 50))) sleep 0.3 mouseup 1
e2e_wait_until "the end of the drag" e2e_not kill -0 "$drag" 2>/dev/null
kill "$drag" 2>/dev/null
wait "$drag" 2>/dev/null
e2e_wait_ready || e2e_abort "the drop did not lead to Ready"
e2e_key ctrl+s
e2e_scale_dialog 文書の保存 save_document 8 "MS Shell Dlg"
e2e_click_dialog 文書の保存 1030
e2e_wait_no_dialog
e2e_wait_keyboard || e2e_abort "the keyboard did not come back to the main window"

e2e_type kyouhaamegahutteimasu.
e2e_wait_pixel 2 0 "$E2E_RESULT_PIXEL" || e2e_abort "the typed text did not reach the result"
e2e_shot result
# Bars of the 12 bins between 210 and 570, their labels below them.
bars="$(e2e_pixels_where "$(px 210)" "$(px 27)" "$(px 570)" "$(px 81)" '(b >= 254 && r == g && g <= 150) || (r >= 254 && g == b && g <= 150)')"
[ "$bars" -gt 0 ] || e2e_fail "no histogram bars"
e2e_expect_eq "$(e2e_pixels_where 0 "$(px 27)" "$(px 205)" "$(px 81)" '(b >= 254 && r == g && g <= 150)')" 0 \
  "no bar left of the graph"
[ "$(e2e_ink_span "$(px 82)" "$(px 98)" "$(px 210)" "$(px 570)")" != none ] || e2e_fail "no bin labels"
e2e_key Return
e2e_wait_pixel 2 0 "$E2E_TITLE_PIXEL" || e2e_fail "Enter returned to the title"

e2e_probe close
e2e_wait_exit 10 || e2e_fail "the program did not end"
