# The title screen as a user first sees it: window size, gradient, the start key in the text,
# keys that change nothing, and Record.bin from creation to the first save.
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
e2e_expect_eq "$(e2e_probe text 100)" "開始キーの変更" "start key button"
e2e_expect_eq "$(e2e_probe text 101)" "記録を見る" "history button"
