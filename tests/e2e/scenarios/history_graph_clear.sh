# The history dialog with 20 results draws the speed line through the computed points over the
# grid, with the level, the indexes and the scale; clearing asks first, No keeps everything, Yes
# empties the list, the graph and Record.bin but keeps the start key.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../history.sh"

caption=タイピング成績の履歴
for i in $(seq 1 20); do
  echo "2024 3 $i 10 0 0 $((180 + 10 * (i % 5))) 0.96 $((300 + 7 * i)) 5 90000"
done >"$E2E_DIR/results.txt"
e2e_record_file "$E2E_DIR/Record.bin" 6 120 "Ctrl + Shift + F9" <"$E2E_DIR/results.txt"
cp "$E2E_DIR/Record.bin" "$E2E_DIR/Record.orig"
e2e_start

e2e_key alt+r t
e2e_wait_dialog "$caption" || e2e_abort "the history dialog did not open"
e2e_settle # its first paint
e2e_dialog_shot "$caption" graph || e2e_abort "no graph area"
read -r left top right bottom <<<"$E2E_GRAPH"
height=$((bottom - top))
row() { awk -v h="$height" -v i="$1" 'BEGIN { printf "%d", i * (h / 6.0) }'; }

# Mean 200, spread 14.1: centre 200, 20 keystrokes per minute a row.
n=0
while read -r x y; do
  n=$((n + 1))
  [ "$n" -le 3 ] && continue # the scale labels stand over the first points
  [ "$(e2e_count_colour $((x - 1)) $((y - 1)) $((x + 2)) $((y + 2)) "30 144 255")" -gt 0 ] ||
    e2e_fail "no speed line at point $n ($x, $y)"
done < <(e2e_graph_points "$left" "$top" "$right" "$bottom" <"$E2E_DIR/results.txt")
e2e_expect_eq "$n" 20 "one point per result"
[ "$(e2e_count_colour "$left" "$top" "$right" "$bottom" "30 144 255")" -gt 200 ] ||
  e2e_fail "the speed line is too short"

for i in 1 2 3 4 5; do
  e2e_expect_eq "$(e2e_dialog_pixel $((right - 3)) $((top + $(row $i))))" "127 127 127" "grid line $i"
done
e2e_expect_eq "$(e2e_dialog_pixel $((right - 3)) $((top + $(row 3) + 3)))" "255 255 255" "white between grid lines"
# The sunken edge: two dark lines on the left and top, lighter ones on the right and bottom.
for p in "$left $((top + 30))" "$((left + 30)) $top"; do
  read -r r g b <<<"$(e2e_dialog_pixel $p)"
  [ $((r + g + b)) -lt 600 ] || e2e_fail "no outer dark edge at $p"
done
for p in "$((left + 1)) $((top + 30))" "$((left + 30)) $((top + 1))"; do
  read -r r g b <<<"$(e2e_dialog_pixel $p)"
  [ $((r + g + b)) -lt 400 ] || e2e_fail "no inner dark edge at $p"
done
read -r r g b <<<"$(e2e_dialog_pixel $((left - 1)) $((top + 30)))"
[ $((r + g + b)) -gt 600 ] || e2e_fail "the edge reaches outside the graph area"
read -r r g b <<<"$(e2e_dialog_pixel $((right - 2)) $((top + 30)))"
[ $((r + g + b)) -gt 600 ] && [ "$r $g $b" != "255 255 255" ] || e2e_fail "no light inner edge on the right"

quarter=$(((right - left) / 4))
[ "$(e2e_count_dark $((left + quarter)) "$top" $((right - quarter)) $((top + $(row 1))))" -gt 30 ] ||
  e2e_fail "no level headline in the top row"
[ "$(e2e_count_dark $((left + quarter)) $((top + $(row 5))) $((right - quarter)) "$bottom")" -gt 30 ] ||
  e2e_fail "no index line in the bottom row"
for i in 0 1 2 3 4 5; do
  y=$((bottom - $(row $i)))
  [ "$(e2e_count_dark $((left + 3)) $((y - 14)) $((left + 30)) "$y")" -gt 5 ] ||
    e2e_fail "no scale label above line $i"
done

e2e_key alt+r
e2e_wait_dialog 確認 || e2e_abort "clearing did not ask"
e2e_expect_eq "$(e2e_probe dialog-text 確認 65535)" "タイピングの記録を消去します。
よろしいですか。" "the clear question"
e2e_key Return # No is the default
e2e_wait_no_caption 確認 || e2e_fail "the question did not close"
e2e_expect_eq "$(e2e_probe combo "$caption" 1001 | wc -l)" 21 "No keeps the 20 results listed"
cmp -s "$E2E_DIR/Record.bin" "$E2E_DIR/Record.orig" || e2e_fail "No changed Record.bin"

e2e_key alt+r
e2e_wait_dialog 確認 || e2e_abort "clearing did not ask again"
e2e_key y
e2e_wait_no_caption 確認 || e2e_fail "the question did not close after Yes"
e2e_expect_soon "selected -1" "Yes empties the list" e2e_probe combo "$caption" 1001
e2e_expect_eq "$(e2e_probe dialog-text "$caption" 1002)" "" "Yes empties the fields"
e2e_expect_eq "$(e2e_file_size Record.bin)" 5008 "Record.bin written whole"
e2e_expect_eq "$(e2e_record_bytes "$E2E_DIR/Record.bin" 0 208)" "$(e2e_record_bytes "$E2E_DIR/Record.orig" 0 208)" \
  "the start key is kept"
e2e_expect_eq "$(e2e_record_bytes "$E2E_DIR/Record.bin" 208 4800 | tr -d '0 ')" "" "100 empty slots"
e2e_dialog_shot "$caption" cleared
e2e_expect_eq "$(e2e_count_colour "$left" "$top" "$right" "$bottom" "30 144 255")" 0 "the graph is gone"
middle=$(((top + bottom) / 2))
[ "$(e2e_count_dark $((left + 3)) $((middle - 5)) $((right - 3)) $((middle + 40)))" -gt 50 ] ||
  e2e_fail "no notice in the emptied graph area"

e2e_key alt+x
e2e_wait_no_caption "$caption" || e2e_fail "閉じる did not close the dialog"
e2e_expect_eq "$(e2e_probe hotkey-free 6 120)" 0 "the start key is on again"
e2e_probe close
e2e_wait_exit 10 || e2e_fail "the program did not end"
e2e_expect_eq "$(e2e_record_bytes "$E2E_DIR/Record.bin" 0 208)" "$(e2e_record_bytes "$E2E_DIR/Record.orig" 0 208)" \
  "the start key is still stored after exit"
