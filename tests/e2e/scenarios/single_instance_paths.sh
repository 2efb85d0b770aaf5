# Paths that name the program's folder differently still reach its one running copy: a symbolic
# link, non-ASCII letters in another case, the short 8.3 name and another drive letter mapped to
# the folder. Each second start ends by itself and leaves the first copy alone.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"
# A folder name with letters whose case only Unicode knows: Ä/ä and the full-width Ｍ/ｍ.
folder="$E2E_TMP/Äppｍ"
mv "$E2E_DIR" "$folder"
E2E_DIR="$folder"
ln -s "$E2E_DIR" "$E2E_TMP/link"
folder_path=$(e2e_windows_path "$E2E_TMP")

# second_start <way> <Windows path of the exe>: the copy started by that path (as a launcher or a
# terminal starts it; Wine keeps the path as given) must end by itself within 10 s with exit code
# 0, while the running copy stays the only one.
second_start() {
  local ended=no i
  "$E2E_WINE" "$2" >/dev/null 2>&1 </dev/null &
  local second=$!
  for i in $(seq 1 100); do
    kill -0 "$second" 2>/dev/null || { ended=yes; break; }
    sleep 0.1
  done
  e2e_expect_eq "$ended" yes "$1: the second copy ended by itself"
  e2e_expect_eq "$(e2e_probe windows)" 1 "$1: one main window"
  if [ "$ended" = yes ]; then
    wait "$second"
    e2e_expect_eq "$?" 0 "$1: the second copy's exit code"
  else
    kill "$second" 2>/dev/null
    wait "$second" 2>/dev/null
  fi
}

# first_copy_ends: the running copy still works and writes Record.bin at its close.
first_copy_ends() {
  e2e_probe close
  e2e_wait_exit 10 || e2e_fail "the first copy did not end"
  e2e_expect_eq "$(e2e_file_size Record.bin)" 5008 "Record.bin written at exit"
}

e2e_start
before=$(stat -c %Y.%s "$E2E_DIR/Record.bin")
short=$(e2e_probe short-path "$(e2e_windows_path "$E2E_DIR")")
e2e_log "short name of the folder: $short"
[ -n "$short" ] && [ "$short" != "$(e2e_windows_path "$E2E_DIR")" ] ||
  e2e_fail "the folder has a short name of its own"
second_start "a symbolic link" "$folder_path\\link\\MiraboClient.exe"
second_start "other case" "$folder_path\\äppＭ\\MiraboClient.exe"
second_start "the short name" "$short\\MiraboClient.exe"
e2e_expect_eq "$(stat -c %Y.%s "$E2E_DIR/Record.bin")" "$before" "no second copy wrote Record.bin"
first_copy_ends

# Another drive letter. Wine names a folder by the nearest drive that holds it, so the drive is
# mapped before the first copy starts, and that copy is started by its full Z: path.
e2e_desktop_spoil # the drive stays mapped in the prefix
ln -s "$E2E_DIR" "$WINEPREFIX/dosdevices/r:"
(cd "$E2E_DIR" && exec "$E2E_WINE" "$(e2e_windows_path "$E2E_DIR")\\MiraboClient.exe" \
  >/dev/null 2>&1 </dev/null) &
E2E_PID=$!
e2e_probe wait 15000 >/dev/null || e2e_abort "the main window did not appear"
e2e_wait_until "the main window on the X side" e2e_find_xid || e2e_abort "no X window"
e2e_wait_keyboard || e2e_abort "the new window did not get the keyboard"
before=$(stat -c %Y.%s "$E2E_DIR/Record.bin")
second_start "another drive letter" 'R:\MiraboClient.exe'
e2e_expect_eq "$(stat -c %Y.%s "$E2E_DIR/Record.bin")" "$before" "the copy on R: wrote nothing"
first_copy_ends
