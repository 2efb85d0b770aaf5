# A second start from the program's folder while it runs brings the running window to the front
# and ends at once without touching any file (no Record.bin written over the first copy's, no
# Docs folder made); the first copy goes on working and writes Record.bin at its exit.
source "$(dirname "$0")/../harness.sh"
e2e_setup
{
  printf '\x74\x00\x00\x00\x06\x00\x00\x00' # F5 with MOD_CONTROL | MOD_SHIFT
  printf 'Ctrl + Shift + F5' | sed 's/./&\x00/g'
} >"$E2E_DIR/Record.bin"
truncate -s 5008 "$E2E_DIR/Record.bin"
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../capture.sh"
e2e_start
cp "$E2E_DIR/Record.bin" "$E2E_DIR/Record.orig"
before=$(stat -c %Y.%s "$E2E_DIR/Record.bin")
rm -rf "$E2E_DIR/Docs" # made by the first copy at its start; a second copy must not make it again

e2e_notepad_select "あいう" || e2e_abort "notepad did not start"
(cd "$E2E_DIR" && exec "$E2E_WINE" MiraboClient.exe >/dev/null 2>&1 </dev/null) &
second=$!
ended=no
for i in $(seq 1 100); do
  kill -0 "$second" 2>/dev/null || { ended=yes; break; }
  sleep 0.1
done
e2e_expect_eq "$ended" yes "the second copy ended by itself"
e2e_expect_eq "$(e2e_probe windows)" 1 "one main window"
if [ "$ended" = yes ]; then
  wait "$second"
  e2e_expect_eq "$?" 0 "the second copy's exit code"
else
  kill "$second" 2>/dev/null
  wait "$second" 2>/dev/null
fi
cmp -s "$E2E_DIR/Record.orig" "$E2E_DIR/Record.bin" || e2e_fail "the second copy changed Record.bin"
e2e_expect_eq "$(stat -c %Y.%s "$E2E_DIR/Record.bin")" "$before" "Record.bin not written again"
[ -e "$E2E_DIR/Docs" ] && e2e_fail "the second copy made the Docs folder"
e2e_expect_eq "$(e2e_probe foreground)" main "the running window came to the front"
e2e_wait_keyboard || e2e_fail "the running window has the keyboard"

# The first copy still takes its start key and ends as usual.
e2e_probe clipboard-text "あいう。" || e2e_fail "clipboard set"
e2e_key ctrl+shift+F5
e2e_wait_ready || e2e_fail "the first copy still captures"
e2e_probe close
e2e_wait_exit 10 || e2e_fail "the first copy did not end"
e2e_expect_eq "$(e2e_file_size Record.bin)" 5008 "Record.bin written at exit"
e2e_expect_eq "$(od -An -tx1 -N 8 "$E2E_DIR/Record.bin" | tr -d ' ')" 7400000006000000 \
  "the first copy's start key kept"
