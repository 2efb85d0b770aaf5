# The history dialog with 19 results: the list runs from 19 down to 1 with the newest shown, the
# graph area holds the notice, the start key is off while the dialog is open and on again after
# the close box. The focus starts on 閉じる: Enter and Esc close the dialog, never asking to clear
# the history.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../history.sh"

caption=タイピング成績の履歴
{
  echo "2021 5 3 14 7 9 1234*60000/257045 1234/1246 1234 12 257045"
  for i in $(seq 2 19); do echo "2024 2 $i 9 30 0 200+$i 0.97 300 $i $((60000 + i))"; done
} >"$E2E_DIR/results.txt"
# The start key Ctrl + Shift + F9.
e2e_record_file "$E2E_DIR/Record.bin" 6 120 "Ctrl + Shift + F9" <"$E2E_DIR/results.txt"
e2e_start
e2e_expect_eq "$(e2e_probe hotkey-free 6 120)" 0 "the start key is registered"

e2e_key alt+r t
e2e_wait_dialog "$caption" || e2e_abort "the history dialog did not open"
e2e_expect_eq "$(e2e_probe hotkey-free 6 120)" 1 "the start key is off while the dialog is open"
e2e_expect_eq "$(e2e_probe combo "$caption" 1001 | tr '\n' ' ')" \
  "$(seq 19 -1 1 | tr '\n' ' ')selected 0 " "list from 19 down to 1, the newest selected"
fields() {
  local id out=""
  for id in 1002 1004 1005 1006 1003 1007; do out+="$(e2e_probe dialog-text "$caption" $id)|"; done
  echo "$out"
}
e2e_expect_eq "$(fields)" "219|300|19|01:00.019|97.0%|2024/02/19 09:30|" "the newest result's fields"

e2e_dialog_shot "$caption" notice || e2e_abort "no graph area"
read -r left top right bottom <<<"$E2E_GRAPH"
e2e_expect_eq "$(e2e_count_colour "$left" "$top" "$right" "$bottom" "30 144 255")" 0 "no speed line below 20 results"
e2e_expect_eq "$(e2e_dialog_pixel $((left + 4)) $((top + 4)))" "255 255 255" "white graph area"
middle=$(((top + bottom) / 2))
[ "$(e2e_count_dark $((left + 3)) $((middle - 5)) $((right - 3)) $((middle + 40)))" -gt 50 ] ||
  e2e_fail "the notice is not drawn in the middle of the graph area"
[ "$(e2e_count_dark $((left + 3)) $((top + 3)) $((right - 3)) $((middle - 12)))" -eq 0 ] ||
  e2e_fail "text above the notice"

# Shift+Tab from 閉じる to the CSV button, again to the list; End chooses its last entry,
# number 1, the oldest.
e2e_key shift+Tab shift+Tab End
e2e_expect_soon "288|1234|12|04:17.045|99.0%|2021/05/03 14:07|" "number 1 shows the oldest result" fields

e2e_click_close_box "$caption" || e2e_fail "no caption bar"
e2e_wait_no_caption "$caption" || e2e_fail "the close box did not close the dialog"
e2e_expect_eq "$(e2e_probe hotkey-free 6 120)" 0 "the start key is on again"

for key in Return Escape; do
  e2e_key alt+r t
  e2e_wait_dialog "$caption" || e2e_abort "the history dialog did not open again"
  e2e_key "$key"
  e2e_wait_no_caption "$caption" || e2e_fail "$key closes the dialog"
  e2e_expect_eq "$(e2e_probe dialogs)" "" "$key asks nothing"
  e2e_wait_keyboard || e2e_fail "after $key the main window has the keyboard"
done

e2e_probe close
e2e_wait_exit 10 || e2e_fail "the program did not end"
