# A start key changed earlier (stored in Record.bin) is the one the title screen names, and it
# survives closing the program with Alt+F4.
source "$(dirname "$0")/../harness.sh"
e2e_setup
{
  printf '\x74\x00\x00\x00\x06\x00\x00\x00' # F5 with MOD_CONTROL | MOD_SHIFT
  printf 'Ctrl + Shift + F5' | sed 's/./&\x00/g' # its display text, UTF-16LE
} >"$E2E_DIR/Record.bin"
truncate -s 5008 "$E2E_DIR/Record.bin"
e2e_start
e2e_shot title
# 8 half-width cells more than "Ctrl + F3": the centred line grows by 32 pixels on each side.
e2e_expect_eq "$(e2e_ink_span 42 57)" "58 533" "start key line"

e2e_key alt+F4 # the system's close key
e2e_wait_exit 10 || e2e_fail "Alt+F4 did not end the program"
e2e_expect_eq "$(e2e_file_size Record.bin)" 5008 "Record.bin written at exit"
e2e_expect_eq "$(od -An -tx1 -N 8 "$E2E_DIR/Record.bin" | tr -d ' ')" 7400000006000000 \
  "the start key survives the exit"
