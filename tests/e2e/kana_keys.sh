# Helpers of the kana input scenarios: keys of a JIS keyboard sent by their X key codes, as a kana
# typist's keyboard sends them, whatever keysyms the display's keymap gives them.

# The X key code of a JIS key position: the PC scan code plus 8 for the main block (evdev), the
# ろ key (scan 0x73) 97, the ¥ key (scan 0x7D) 132.
e2e_kana_keycode() {
  case "$1" in
  E0[1-9]) echo $((1 + ${1#E0} + 8)) ;;
  E10) echo 19 ;; E11) echo 20 ;; E12) echo 21 ;; E13) echo 132 ;;
  D0[1-9]) echo $((15 + ${1#D0} + 8)) ;;
  D10) echo 33 ;; D11) echo 34 ;; D12) echo 35 ;;
  C0[1-9]) echo $((29 + ${1#C0} + 8)) ;;
  C10) echo 47 ;; C11) echo 48 ;; C12) echo 51 ;;
  B0[1-9]) echo $((43 + ${1#B0} + 8)) ;;
  B10) echo 61 ;; B11) echo 97 ;;
  A03) echo 65 ;;
  *) return 1 ;;
  esac
}

# e2e_kana_keys <position>...: each key pressed and let go, "S-" before a key typed with Shift.
e2e_kana_keys() {
  local position code
  for position in "$@"; do
    code=$(e2e_kana_keycode "${position#S-}") || e2e_abort "no key at $position"
    if [ "${position#S-}" != "$position" ]; then
      xdotool keydown Shift_L key --delay 20 "$code" keyup Shift_L
    else
      xdotool key --delay 20 "$code"
    fi
  done
}

# e2e_stored_result <slot>: "keystrokes misses" of a result in Record.bin.
e2e_stored_result() {
  od -An -td4 -j $((208 + $1 * 48 + 32)) -N 8 "$E2E_DIR/Record.bin" | tr -s ' ' | sed 's/^ //'
}
