# Record.bin held open by another program when a run is stored is skipped, as always, and said
# the way any failed save is; still held at the close, it is asked about, and once the other
# program lets go the retry writes the run.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"

mkdir -p "$E2E_DIR/Docs"
kana50=$(printf 'か%.0s' $(seq 1 50)) # guide "ka" × 50: 100 letters
e2e_make_document "$E2E_DIR/Docs/Doc1.bin" "百打鍵" "$kana50" "$kana50"
e2e_start

"$E2E_WINE" "$MIRABO_PROBE" hold "$(e2e_windows_path "$E2E_DIR/Record.bin")" 60000 \
  >"$E2E_TMP/hold.txt" 2>/dev/null </dev/null &
holder=$!
e2e_wait_until "Record.bin held open" grep -q held "$E2E_TMP/hold.txt" ||
  e2e_abort "the probe did not hold Record.bin"

e2e_key ctrl+o
e2e_wait_dialog 文書の選択 || e2e_abort "Ctrl+O did not open the selection dialog"
e2e_key Tab Down Return
e2e_wait_no_dialog && e2e_wait_keyboard || e2e_abort "the preparation did not end"
e2e_type "$(printf 'ka%.0s' $(seq 1 50))"
e2e_wait_dialog エラー || e2e_abort "the skipped save was not said"
message=$(e2e_probe statics エラー | tr '\n' ' ')
case "$message" in
  *タイピングの記録を保存できませんでした。*"$(e2e_windows_path "$E2E_DIR")\\Record.bin"*理由:*)
    e2e_log "ok: the held file is named, with its folder and the reason" ;;
  *) e2e_fail "the message names Record.bin and why: '$message'" ;;
esac
case "$message" in
  *WeakKeys.bin*) e2e_fail "WeakKeys.bin was written: it is not named" ;;
esac
e2e_click_dialog エラー 1 || e2e_fail "the box's OK button"
e2e_wait_no_dialog || e2e_fail "the box closed"

e2e_probe close
e2e_wait_dialog エラー || e2e_abort "the close said nothing of the held file"
e2e_expect_eq "$(e2e_file_size Record.bin)" 0 "nothing written while held"
kill "$holder" 2>/dev/null
wait "$holder" 2>/dev/null
e2e_click_dialog エラー 4 || e2e_fail "the retry button"
e2e_wait_exit 10 || e2e_fail "the program did not end after the retry"
e2e_expect_eq "$(e2e_file_size Record.bin)" 5008 "Record.bin written by the retry"
e2e_expect_eq "$(od -An -td4 -j $((208 + 32)) -N 4 "$E2E_DIR/Record.bin" | tr -d ' ')" 100 \
  "the run's 100 keystrokes in it"
