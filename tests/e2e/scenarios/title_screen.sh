# The title screen as a user first sees it: window size, gradient, the start key in the text,
# the buttons, and Record.bin from its creation at start to the save when the window closes.
source "$(dirname "$0")/../harness.sh"
e2e_setup

e2e_expect_eq "$(e2e_file_size Record.bin)" missing "no Record.bin before the first start"
e2e_start
e2e_expect_eq "$E2E_W x $E2E_H" "600 x 108" "client area"
e2e_expect_eq "$(e2e_file_size Record.bin)" 0 "Record.bin created empty at start"
[ -d "$E2E_DIR/Docs" ] || e2e_fail "Docs folder created at start"

e2e_shot title
e2e_expect_eq "$(e2e_pixel 2 0)" "127 127 127" "title gradient, row 0"
e2e_expect_eq "$(e2e_pixel 2 50)" "186 186 186" "title gradient, row 50"
e2e_expect_eq "$(e2e_pixel 300 107)" "253 253 253" "title gradient, row 107"
e2e_expect_eq "$(e2e_pixel 599 30)" "$(e2e_pixel 0 30)" "a row is one colour"
# The third text line, centred, names the start key: タイピングする文章を選んで開始キー(Ctrl + F3)を押す。
# is 21 full-width and 11 half-width cells, 424 pixels; its ink starts 2 pixels into the first.
e2e_expect_eq "$(e2e_ink_span 42 57)" "90 501" "start key line"
e2e_expect_eq "$(e2e_probe text 100)" "開始キーの変更" "start key button"
e2e_expect_eq "$(e2e_probe text 101)" "記録を見る" "history button"
e2e_expect_eq "$(e2e_probe visible 100)$(e2e_probe visible 101)" "11" "both buttons shown"

e2e_probe close # what the close box does
e2e_wait_exit 10 || e2e_fail "closing the window did not end the program"
e2e_expect_eq "$(e2e_file_size Record.bin)" 5008 "Record.bin written when the window closes"
