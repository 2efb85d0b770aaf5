# Helpers for the reading correction scenarios. Sourced after harness.sh.

# e2e_type_reading <caption> <control id> <kana>: replaces the text of the dialog's reading box
# with the kana, typed (and checked, e2e_type_checked).
e2e_type_reading() {
  e2e_key ctrl+a
  e2e_type_checked "$@"
}
