# The road of a run: a selection in notepad, the start key, the preparation dialog, Ready with
# the first sentence, its guide and the next sentence, the whole text typed (with alternative
# spellings and wrong keys) to the result, Enter back to the title, and Record.bin holding the
# result of 100 keystrokes or more but not a shorter one.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../capture.sh"
e2e_start

three="私は毎朝公園を散歩します。今日は雨が降っています。明日は晴れるでしょう。"
e2e_notepad_select "$three$three" || e2e_abort "notepad did not start"

e2e_watch_preparation "$E2E_DIR/watch.txt"
e2e_key ctrl+F3
e2e_wait_ready || e2e_abort "the start key did not lead to Ready"
e2e_expect_watched "$E2E_DIR/watch.txt" "appeared gone" "the preparation dialog came and went"
e2e_expect_eq "$(e2e_probe dialogs)" "" "no dialog left"
e2e_shot ready
[ "$(e2e_pixel 2 0)" != "$E2E_TITLE_PIXEL" ] || e2e_fail "Ready is painted"
e2e_expect_eq "$(e2e_has_ink 22 50)" yes "the first sentence shows"
e2e_expect_eq "$(e2e_has_ink 58 86)" yes "its guide shows"
next_span=$(e2e_ink_span 92 106)
[ "${next_span#* }" -gt 150 ] || e2e_fail "NEXT: with the second sentence shows (ink $next_span)"

# Six sentences: the first three with other spellings (shi, fu, sho) and two wrong keys (q, x),
# the rest as the guide shows them: 35 + 22 + 21 + 33 + 22 + 20 keystrokes, 2 misses.
e2e_type "watashihamaiasaqkouenwosanpoxshimasu."
e2e_type "kyouhaamegafutteimasu."
e2e_type "ashitahaharerudeshou."
e2e_type "watasihamaiasakouenwosanposimasu."
e2e_type "kyouhaamegahutteimasu."
last_line_shown() { local span; span=$(e2e_ink_span 92 106); [ "${span#* }" -lt 60 ]; }
e2e_shot_until last_line "the last line" last_line_shown
next_span=$(e2e_ink_span 92 106)
[ "${next_span#* }" -lt 60 ] || e2e_fail "NEXT: alone on the last line (ink $next_span)"
e2e_type "asitahaharerudesyou."
e2e_wait_pixel 2 0 "$E2E_RESULT_PIXEL" || e2e_fail "the typed text reached the result"
e2e_expect_eq "$(e2e_file_size Record.bin)" 5008 "the result was saved"
e2e_expect_eq "$(e2e_slot 32)" 153 "stored keystrokes"
e2e_expect_eq "$(e2e_slot 36)" 2 "stored misses"

e2e_key Return
e2e_wait_pixel 2 0 "$E2E_TITLE_PIXEL" || e2e_fail "Enter returned to the title"
e2e_expect_soon 1 "title buttons back" e2e_probe visible 100

# Three sentences typed exactly: 75 keystrokes, too few to be stored. The main window is the
# active one, so the synthesized copy reaches it and the clipboard's text is prepared.
e2e_probe clipboard-text "$three" || e2e_fail "clipboard set"
e2e_key ctrl+F3
e2e_wait_ready || e2e_abort "the start key in the program's own window did not lead to Ready"
e2e_type "watasihamaiasakouenwosanposimasu.kyouhaamegahutteimasu.asitahaharerudesyou."
e2e_wait_pixel 2 0 "$E2E_RESULT_PIXEL" || e2e_fail "the short text reached the result"
e2e_expect_eq "$(e2e_slot 32)" 153 "the short result is not stored"
e2e_expect_eq "$(e2e_int32 "$E2E_DIR/Record.bin" $((208 + 48 + 32)))" 0 "no second result stored"
e2e_key Return
e2e_wait_pixel 2 0 "$E2E_TITLE_PIXEL" || e2e_fail "Enter returned to the title"
