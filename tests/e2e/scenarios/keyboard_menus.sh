# Keys on the title screen: characters change nothing; the menus and accelerators answer from
# the keyboard; File > Exit saves Record.bin whole.
source "$(dirname "$0")/../harness.sh"
e2e_setup
e2e_start

e2e_shot before
e2e_key a r space Return Escape BackSpace
e2e_settle
e2e_shot after
cmp -s "$E2E_DIR/before.rgb" "$E2E_DIR/after.rgb" || e2e_fail "characters changed the title screen"
e2e_expect_eq "$(e2e_file_size Record.bin)" 0 "characters record nothing"

e2e_key alt+h v
e2e_expect_soon "バージョン情報" "Help > Version opens the About box" e2e_probe dialogs
e2e_key Return
e2e_expect_soon "" "Enter closes the About box" e2e_probe dialogs

e2e_key ctrl+o
e2e_expect_soon "文書の選択" "Ctrl+O opens the document selection" e2e_probe dialogs
e2e_key space # the focus starts on キャンセル: OK stays disabled until a document is chosen
e2e_expect_soon "" "キャンセル closes it" e2e_probe dialogs
e2e_key ctrl+o
e2e_expect_soon "文書の選択" "Ctrl+O opens the document selection again" e2e_probe dialogs
e2e_key Escape
e2e_expect_soon "" "Esc closes it as キャンセル does" e2e_probe dialogs

e2e_key ctrl+s
e2e_settle
e2e_expect_eq "$(e2e_probe dialogs)" "" "Ctrl+S does nothing on the title screen"

e2e_key alt+f x
e2e_wait_exit 10 || e2e_fail "File > Exit did not end the program"
e2e_expect_eq "$(e2e_file_size Record.bin)" 5008 "Record.bin written at exit"
