# A start key with Alt (Alt+F3, as the start key dialog makes of F3 alone): letting go of Alt,
# after F3 or before it, does not put notepad's menu bar into menu mode, so the synthesized copy
# reaches notepad and its selection is prepared.
source "$(dirname "$0")/../harness.sh"
e2e_setup
{
  printf '\x72\x00\x00\x00\x01\x00\x00\x00' # F3 with MOD_ALT
  printf 'Alt + F3' | sed 's/./&\x00/g'      # its display text, UTF-16LE
} >"$E2E_DIR/Record.bin"
truncate -s 5008 "$E2E_DIR/Record.bin"
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../capture.sh"
e2e_start

selection="私は毎朝公園を散歩します。今日は雨が降っています。"
e2e_notepad_select "$selection" || e2e_abort "notepad did not start"

# alt_start_key <what> <xdotool keys...>: the start key pressed so in notepad holding its selection.
alt_start_key() {
  local what="$1"
  shift
  e2e_probe clipboard-text "古い文です。" || e2e_fail "$what: clipboard set"
  e2e_expect_eq "$(e2e_probe notepad-menu)" closed "$what: notepad's menu closed at first"
  xdotool "$@"
  e2e_wait_buttons 0 || e2e_fail "$what: Alt+F3 did not lead to Ready"
  e2e_expect_eq "$(e2e_probe clipboard-get)" "$selection" "$what: notepad copied its selection"
  e2e_expect_eq "$(e2e_probe notepad-menu)" closed "$what: notepad's menu stays closed"
  e2e_expect_eq "$(e2e_probe notepad-text)" "$selection" "$what: notepad's text unchanged"
  if e2e_wait_ready; then
    e2e_shot "ready"
    e2e_expect_eq "$(e2e_next_shows_text)" yes "$what: the selection is prepared"
    e2e_key Escape
    e2e_wait_buttons 1 || e2e_fail "$what: Esc did not return to the title"
  else
    e2e_fail "$what: Ready"
  fi
}

# As a hand presses it: Alt held a moment, F3, and Alt let go after F3 or (rolling) before it.
alt_start_key "Alt let go after F3" keydown alt sleep 0.1 key F3 sleep 0.1 keyup alt
e2e_notepad_focus
alt_start_key "Alt let go before F3" keydown alt sleep 0.1 keydown F3 sleep 0.05 keyup alt \
  sleep 0.05 keyup F3
