# Only the exe in its folder (no MiraboClient.dic, and Wine has no Japanese IME), notepad
# covering the screen: the first preparation says, in front of notepad and with the keyboard,
# that the dictionary is missing, naming it and, on a line of its own, the folder it belongs in;
# Japanese text then has nothing to type, which is said too, and the program stays on the title
# screen with the keyboard. A later preparation does not repeat the first message.
source "$(dirname "$0")/../harness.sh"
e2e_setup
rm -f "$E2E_DIR"/*.dic
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../capture.sh"
source "$(dirname "$0")/../desktop.sh"
e2e_start

e2e_notepad_select "今日は雨です。" || e2e_abort "notepad did not start"
e2e_notepad_cover || e2e_abort "notepad could not be moved over the program"
e2e_notepad_focus
e2e_key ctrl+F3
e2e_wait_dialog エラー || e2e_abort "no message about the missing dictionary"
e2e_wait_until "the message in front of notepad, with the keyboard" \
  e2e_in_front_with_keyboard エラー || e2e_fail "the message is not in front with the keyboard"
folder=$(e2e_windows_path "$E2E_DIR")
message=$(e2e_probe statics エラー)
case "$message" in
  *MiraboClient.dic*) e2e_log "ok: the message names the dictionary" ;;
  *) e2e_fail "the message names the dictionary: '$message'" ;;
esac
# The folder on a line of its own (with or without the separator at its end).
if grep -qxF -e "$folder" -e "$folder\\" <<<"$(tr -d '\r' <<<"$message")"; then
  e2e_log "ok: the exe's folder on a line of its own"
else
  e2e_fail "the exe's folder $folder on a line of its own: '$message'"
fi
e2e_key Return

nothing="この文章には、タイピングできる文字がありません。"
e2e_wait_dialog ミラボClient || e2e_abort "no message that the text has nothing to type"
e2e_expect_eq "$(e2e_probe statics ミラボClient)" "$nothing" "the text has nothing to type"
e2e_wait_until "that message in front of notepad, with the keyboard" \
  e2e_in_front_with_keyboard ミラボClient || e2e_fail "the second message is not in front"
e2e_key Return
e2e_wait_no_dialog || e2e_fail "Return closed the message"
e2e_expect_eq "$(e2e_probe visible 100)" 1 "the program stays on the title screen"
e2e_wait_keyboard || e2e_fail "after the message the main window has the keyboard"

# The next text: only that it has nothing to type; the first message is not said again.
e2e_probe clipboard-text "明日は晴れです。" || e2e_fail "clipboard set"
e2e_key ctrl+F3
e2e_wait_dialog ミラボClient || e2e_abort "no message for the second text"
e2e_expect_eq "$(e2e_probe dialogs)" "ミラボClient" "said once: no second message about the dictionary"
e2e_key Return
e2e_wait_no_dialog || e2e_fail "Return closed the message"
e2e_wait_keyboard || e2e_fail "after the second message the main window has the keyboard"
