# 設定 > 表示の大きさ at 96 DPI: each size resizes the window and its picture at once, is kept in
# Settings.txt beside the other lines there, and is where the next start begins; 100 % gives
# back every pixel of the usual title screen.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../display_scale.sh"

printf 'version=1\n# my own note\nsomeone.else=on\n' >"$E2E_DIR/Settings.txt"
e2e_start

client_size() {
  local x y w h
  read -r x y w h < <(e2e_probe client)
  echo "$w x $h"
}
# choose_zoom <position in the submenu, 0 for 100 %>: 設定, 表示の大きさ, down to the size, Enter.
choose_zoom() {
  e2e_key alt+s z
  local i
  for ((i = 0; i < $1; i++)); do e2e_key Down; done
  e2e_key Return
}
# expect_zoom <percent>: the window, its picture and its buttons at that size.
expect_zoom() {
  local z="$1"
  e2e_expect_soon "$(e2e_px 600 "$z") x $(e2e_px 108 "$z")" "client area at $z %" client_size
  read -r E2E_X E2E_Y E2E_W E2E_H < <(e2e_probe client)
  # The grown window shows the new picture once it has painted it.
  painted() {
    [ "$(e2e_pixel "$(e2e_px 599 "$z")" "$(e2e_px 50 "$z")")" = "186 186 186" ]
  }
  e2e_shot_until "zoom_$z" "the picture painted at $z %" painted
  e2e_expect_eq "$(e2e_pixel "$(e2e_px 2 "$z")" 0)" "127 127 127" "title gradient, row 0, at $z %"
  e2e_expect_eq "$(e2e_pixel "$(e2e_px 599 "$z")" "$(e2e_px 50 "$z")")" "186 186 186" \
    "title gradient, 50 of 108 rows down, at $z %"
  e2e_expect_eq "$(e2e_probe child-rect 100)" \
    "$(e2e_px 475 "$z") $(e2e_px 79 "$z") $(e2e_px 595 "$z") $(e2e_px 103 "$z")" \
    "start key button at $z %"
}
setting() { grep '^display_zoom=' "$E2E_DIR/Settings.txt"; }

expect_zoom 100
choose_zoom 3
expect_zoom 200
e2e_expect_eq "$(setting)" "display_zoom=200" "200 % kept in Settings.txt"
grep -qx '# my own note' "$E2E_DIR/Settings.txt" && grep -qx 'someone.else=on' "$E2E_DIR/Settings.txt" ||
  e2e_fail "the other lines of Settings.txt are kept: $(cat "$E2E_DIR/Settings.txt")"

e2e_probe close
e2e_wait_exit 10 || e2e_abort "the program did not end"
e2e_start
expect_zoom 200
choose_zoom 1
expect_zoom 125
e2e_expect_eq "$(setting)" "display_zoom=125" "125 % kept in Settings.txt"
choose_zoom 0
expect_zoom 100
e2e_expect_eq "$(setting)" "display_zoom=100" "100 % kept in Settings.txt"
# Exactly the usual title screen again.
e2e_expect_eq "$(e2e_pixel 300 107)" "253 253 253" "title gradient, row 107"
e2e_expect_eq "$(e2e_ink_span 42 57)" "90 501" "start key line"
e2e_expect_eq "$(e2e_probe child-rect 101)" "5 79 125 103" "history button"

e2e_probe close
e2e_wait_exit 10 || e2e_fail "the program did not end"
