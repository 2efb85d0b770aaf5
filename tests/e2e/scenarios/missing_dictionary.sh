# Only the exe in its folder (no MiraboClient.dic, and Wine has no Japanese IME): the first
# preparation says that the dictionary is missing, naming it and the folder it belongs in, then
# goes on without readings; later preparations say nothing more.
source "$(dirname "$0")/../harness.sh"
e2e_setup
rm -f "$E2E_DIR"/*.dic
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../capture.sh"
e2e_start

e2e_probe clipboard-text "今日は雨です。" || e2e_fail "clipboard set"
e2e_key ctrl+F3
e2e_wait_dialog エラー || e2e_abort "no message about the missing dictionary"
message=$(e2e_probe statics エラー | tr '\n' ' ')
folder=$(e2e_windows_path "$E2E_DIR")
case "$message" in
  *MiraboClient.dic*) e2e_log "ok: the message names the dictionary" ;;
  *) e2e_fail "the message names the dictionary: '$message'" ;;
esac
case "$message" in
  *MiraboClient.exe*"$folder"*) e2e_log "ok: the message names where it belongs" ;;
  *) e2e_fail "the message names the exe's folder $folder: '$message'" ;;
esac
e2e_key Return
e2e_wait_ready || e2e_abort "the preparation did not go on after the message"
e2e_expect_eq "$(e2e_probe dialogs)" "" "no dialog left"
sentence_shown() { [ "$(e2e_ink_span 22 50)" != none ]; }
e2e_shot_until first_ready "the first sentence on the screen" sentence_shown ||
  e2e_fail "the first sentence shows"
first_span=$(e2e_ink_span 22 50)
e2e_key Escape
e2e_wait_buttons 1 || e2e_fail "Esc did not return to the title"

# Without readings one line is prepared in about a millisecond, too briefly to watch its dialog:
# the new sentence on the screen shows that the second preparation ran.
e2e_probe clipboard-text "明日は晴れです。" || e2e_fail "clipboard set"
e2e_key ctrl+F3
e2e_wait_buttons 0 || e2e_fail "the second preparation did not reach Ready"
other_sentence_shown() { sentence_shown && [ "$(e2e_ink_span 22 50)" != "$first_span" ]; }
e2e_shot_until second_ready "the second sentence on the screen" other_sentence_shown ||
  e2e_fail "the second preparation ran: the sentence stays at '$first_span'"
e2e_expect_eq "$(e2e_probe dialogs)" "" "said once: no second message"
