# With 20 stored results the Ready screen estimates the time and the result screen draws the
# speed histogram; a run of 100 keystrokes is stored in Record.bin as soon as it ends.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"

# Default start key; 20 results of 300 keystrokes at speeds 200, 205, ... 295.
perl -e 'print pack("VV", 0, 0), "\0" x 200;
  print pack("v8 d< d< l< l< V V", 2025, 1, 5, 3, 10, 0, $_, 0, 200 + 5 * $_, 0.98, 300, 5, 90000, 0)
    for 0 .. 19;
  print "\0" x (48 * 80)' >"$E2E_DIR/Record.bin"
mkdir -p "$E2E_DIR/Docs"
kana50=$(printf 'か%.0s' $(seq 1 50)) # guide "ka" × 50: 100 letters
e2e_make_document "$E2E_DIR/Docs/Doc1.bin" "百打鍵" "$kana50" "$kana50"
e2e_start

e2e_key ctrl+o
e2e_wait_dialog 文書の選択 || e2e_abort "Ctrl+O did not open the selection dialog"
e2e_key Tab Down Return
e2e_wait_no_dialog && e2e_wait_keyboard || e2e_abort "the preparation did not end with the keyboard in the main window"
e2e_shot ready
[ "$(e2e_ink_span 2 15 2 298)" != none ] || e2e_fail "Ready shows the estimated time"

e2e_type "$(printf 'ka%.0s' $(seq 1 50))"
e2e_wait_pixel 2 0 "51 255 51"
e2e_shot result
e2e_expect_eq "$(e2e_pixel 2 0)" "51 255 51" "result screen"
bars=$(e2e_pixels_where 210 27 570 81 'b >= 254 && r == g && g <= 150')
[ "$bars" -gt 0 ] || e2e_fail "the histogram bars are drawn"
slot=$((208 + 20 * 48))
e2e_expect_eq "$(od -An -td4 -j $((slot + 32)) -N 8 "$E2E_DIR/Record.bin" | tr -s ' ' | sed 's/^ //')" \
  "100 0" "the run is stored at once: 100 keystrokes, no miss"

e2e_key Return
e2e_probe close
e2e_wait_exit 10 || e2e_fail "the program did not end"
e2e_expect_eq "$(e2e_file_size Record.bin)" 5008 "Record.bin keeps its size"
e2e_expect_eq "$(od -An -tu2 -j 208 -N 2 "$E2E_DIR/Record.bin" | tr -d ' ')" 2025 "older results kept"
