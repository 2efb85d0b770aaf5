# At 150 % (144 DPI) the replay's miss frame and the ghost's triangle stand at the scaled letter
# they belong to, in the scaled guide band.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../display_scale.sh"
source "$(dirname "$0")/../dialogs.sh"
e2e_set_dpi 144

kana50=$(printf 'か%.0s' $(seq 1 50))
mkdir -p "$E2E_DIR/Docs"
e2e_make_document "$E2E_DIR/Docs/Doc1.bin" "百打鍵" "$kana50" "$kana50"
e2e_start

open_document() {
  e2e_key ctrl+o
  e2e_wait_dialog 文書の選択 || e2e_abort "Ctrl+O did not open the selection dialog"
  e2e_key Tab Down Return
  e2e_wait_no_dialog && e2e_wait_keyboard ||
    e2e_abort "the preparation did not end with the keyboard in the main window"
}

# The guide band inside its edge, and the first letter's cell (the font's width rounds down).
band_top=$(e2e_px 54)
band_bottom=$(e2e_px 90)

open_document
e2e_type k
sleep 1
e2e_type x # a miss against the "a", the second letter, then a pause
sleep 1
e2e_type "a$(printf 'ka%.0s' $(seq 1 49))"
e2e_wait_pixel 2 0 "51 255 51" || e2e_abort "no result screen"

e2e_key r
e2e_shot_until scaled_miss "the miss framed in red" \
  eval '[ "$(e2e_colour_count 0 "$band_top" 60 "$band_bottom" "255 0 0")" -gt 30 ]' ||
  e2e_fail "no miss frame in the scaled guide band"
# The frame stands around the second letter: 12 pixels a letter at 150 %, after the 3-pixel edge.
[ "$(e2e_colour_count 0 "$band_top" 14 "$band_bottom" "255 0 0")" = 0 ] ||
  e2e_fail "the frame is not at the second letter"
[ "$(e2e_colour_count 0 "$(e2e_px 90)" 600 "$E2E_H" "255 0 0")" = 0 ] ||
  e2e_fail "the frame stays inside the guide band"
e2e_key Escape
e2e_wait_pixel 2 0 "51 255 51" || e2e_fail "Esc did not go back to the Result screen"
e2e_key Return

open_document
e2e_type k
e2e_shot_until scaled_ghost "the ghost's triangle in the scaled guide band" \
  eval '[ "$(e2e_colour_count 0 "$band_top" "$E2E_W" "$band_bottom" "255 96 0")" -gt 8 ]' ||
  e2e_fail "no ghost at 150 %"
e2e_key Escape
e2e_probe close
e2e_wait_exit 10 || e2e_fail "the program did not end"
