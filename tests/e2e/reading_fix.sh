# Helpers for the reading correction scenarios. Sourced after harness.sh.

# e2e_type_reading <caption> <control id> <kana>: replaces the text of the dialog's reading box
# with the kana, typed. xdotool maps each kana onto a spare key code first, and on a busy
# machine the first one typed after a remap can be lost: what arrived is checked, and like a
# user who sees a letter missing, the box is typed again (three tries).
e2e_type_reading() {
  local try
  for try in 1 2 3; do
    e2e_key ctrl+a
    e2e_type "$3"
    if E2E_TIMEOUT=2 e2e_wait_until "the reading $3 typed" e2e_output_is "$3" \
      e2e_probe dialog-text "$1" "$2"; then
      e2e_log "ok: the reading $3 typed"
      return 0
    fi
  done
  e2e_fail "the reading $3 could not be typed: got '$(e2e_probe dialog-text "$1" "$2")'"
}
