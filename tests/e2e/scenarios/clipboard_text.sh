# Text from any program: a native X program (not Wine) puts text with LF line ends on the
# clipboard; ファイル > クリップボードの文章で練習 (Ctrl+V) prepares it as a drop does, each LF ending a
# line as CR LF does; an empty clipboard or one without text does nothing.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../capture.sh"
e2e_start

# The clipboard's owner in the background, as the desktop's editor is.
xclip_put() { printf "$1" | xclip -selection clipboard -i -loops 0 >/dev/null 2>&1 & }

for clipboard in empty image; do
  e2e_probe "clipboard-$clipboard" || e2e_fail "clipboard $clipboard"
  e2e_key ctrl+v
  e2e_settle
  e2e_expect_eq "$(e2e_probe visible 100)$(e2e_probe dialogs)" 1 "Ctrl+V with a clipboard $clipboard does nothing"
done

xclip_put '今日は雨\n明日は晴れ。\n'
E2E_TIMEOUT=$E2E_START_TIMEOUT e2e_expect_soon "今日は雨
明日は晴れ。" "the desktop's text on Wine's clipboard" e2e_probe clipboard-get
e2e_key ctrl+v
e2e_wait_ready || e2e_abort "Ctrl+V did not prepare the clipboard's text"
e2e_shot ready
next_span=$(e2e_ink_span 92 106)
[ "${next_span#* }" -gt 60 ] || e2e_fail "NEXT: shows the second line (ink $next_span)"
# The first line without 。 is a line of its own: its guide ends where the LF was.
e2e_type "kyouhaame"
e2e_type "ashitahahare."
e2e_wait_pixel 2 0 "$E2E_RESULT_PIXEL" || e2e_fail "the two lines were typed to the result"
e2e_key Return
e2e_wait_pixel 2 0 "$E2E_TITLE_PIXEL" || e2e_fail "Enter returned to the title"

# The menu item does the same: Alt+F, then its access key.
e2e_key alt+f v
e2e_wait_ready || e2e_fail "ファイル > クリップボードの文章で練習 did not prepare the text"
