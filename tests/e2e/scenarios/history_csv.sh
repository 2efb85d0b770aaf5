# The CSV export with 100 results: the list runs from 100 down to 1; the Save dialog takes a
# typed path, adds ".csv" and writes the exact file (the header in code page 932, one CR LF line
# per result, oldest first); an existing file is replaced only after the prompt; cancelling
# writes nothing.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../history.sh"

caption=タイピング成績の履歴
save=名前を付けて保存
{
  echo "2021 5 3 14 7 9 1234*60000/257045 1234/1246 1234 12 257045"
  for i in $(seq 1 99); do
    echo "2024 $((1 + i % 12)) $((1 + i % 28)) $((i % 24)) $((i % 60)) $(((7 * i) % 60)) 150+$i/4 0.9+$i/1000 $((100 + i)) $((i % 7)) $((59990 + i * 3))"
  done
} >"$E2E_DIR/results.txt"
e2e_record_file "$E2E_DIR/Record.bin" 2 114 "Ctrl + F3" <"$E2E_DIR/results.txt"
e2e_expected_csv "$E2E_DIR/expected.csv" <"$E2E_DIR/results.txt"
e2e_expect_eq "$(head -c 45 "$E2E_DIR/expected.csv" | tail -c 2 | od -An -tx1 | tr -d ' ')" 0d0a "header of 45 bytes"
e2e_expect_eq "$(sed -n 2p "$E2E_DIR/expected.csv")" \
  "1,2021/05/03 14:07:09,1234,288.042950,257.045,12,99.036918"$'\r' "the worked example line"
e2e_start

e2e_key alt+r t
e2e_wait_dialog "$caption" || e2e_abort "the history dialog did not open"
list=$(e2e_probe combo "$caption" 1001)
e2e_expect_eq "$(echo "$list" | head -n 1)" 100 "the newest is number 100"
e2e_expect_eq "$(echo "$list" | sed -n 100p)" 1 "the oldest is number 1"
e2e_expect_eq "$(echo "$list" | tail -n 1)" "selected 0" "the newest is selected"

folder="Z:${E2E_DIR//\//\\}"

# export_to <typed name>: the Save dialog from the export button, the name typed, Return.
export_to() {
  e2e_key alt+c
  e2e_wait_dialog "$save" || { e2e_fail "the Save dialog did not open"; return 1; }
  e2e_settle # the name field takes the keys once the dialog has laid itself out
  xdotool type --delay 30 "$1"
  e2e_key Return
}

# finished: the success message, closed with Return.
finished() {
  e2e_wait_dialog_focused ミラボClient || { e2e_fail "no message after the export"; return 1; }
  e2e_expect_eq "$(e2e_probe dialog-text ミラボClient 65535)" "CSVファイルの作成が終了しました。" "success message"
  e2e_key Return
  e2e_wait_no_caption ミラボClient || e2e_fail "the message did not close"
}

export_to "$folder\\export"
finished
cmp -s "$E2E_DIR/export.csv" "$E2E_DIR/expected.csv" || e2e_fail "export.csv differs from the expected bytes"
e2e_expect_eq "$(wc -l <"$E2E_DIR/export.csv")" 101 "header and 100 lines"

# An existing file: the prompt first; No leaves it, Yes replaces it whole.
head -c 20000 /dev/zero | tr '\0' 'x' >"$E2E_DIR/export.csv"
cp "$E2E_DIR/export.csv" "$E2E_DIR/junk.csv"
export_to "$folder\\export.csv"
e2e_wait_dialog エラー
# Wine's prompt is a message box captioned エラー that names the file.
case "$(e2e_probe dialog-text エラー 65535)" in
  *既に存在*) e2e_log "ok: overwriting asks" ;;
  *) e2e_fail "no overwrite prompt" ;;
esac
e2e_key n
dialogs_in_a_row() { e2e_probe dialogs | tr '\n' '/'; }
e2e_expect_soon "$save/$caption/" "No returns to the Save dialog" dialogs_in_a_row
cmp -s "$E2E_DIR/export.csv" "$E2E_DIR/junk.csv" || e2e_fail "No changed the existing file"
e2e_key Return
e2e_wait_dialog エラー || e2e_fail "no second overwrite prompt"
e2e_key y
finished
cmp -s "$E2E_DIR/export.csv" "$E2E_DIR/expected.csv" || e2e_fail "the replaced file differs from the expected bytes"

# Cancelling writes nothing and says nothing.
e2e_key alt+c
e2e_wait_dialog "$save" || e2e_fail "the Save dialog did not open again"
e2e_settle
xdotool type --delay 30 "$folder\\cancelled"
e2e_key Escape
e2e_wait_no_caption "$save" || e2e_fail "the Save dialog did not close"
e2e_settle
e2e_expect_eq "$(e2e_probe dialogs)" "$caption" "no message after cancelling"
e2e_expect_eq "$(e2e_file_size cancelled.csv)" missing "cancelling writes no file"

e2e_click_close_box "$caption" || e2e_fail "no caption bar"
e2e_wait_no_caption "$caption" || e2e_fail "the close box did not close the dialog"
e2e_probe close
e2e_wait_exit 10 || e2e_fail "the program did not end"
