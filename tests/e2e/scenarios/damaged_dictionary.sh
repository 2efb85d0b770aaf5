# A MiraboClient.dic that is there but damaged (cut short, random bytes, empty, a folder) is not
# reported as missing: the first preparation says that the file is damaged and must be replaced,
# naming it and, on a line of its own, its folder, then goes on without readings (where this
# Japanese text has nothing to type, which is said, and the program stays on the title screen).
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../capture.sh"
dictionary="$E2E_DIR/MiraboClient.dic"
[ -f "$dictionary" ] || e2e_abort "no dictionary beside the built exe"
cp "$dictionary" "$E2E_TMP/good.dic"
folder=$(e2e_windows_path "$E2E_DIR")

# damaged <what> <command making the damaged dictionary...>
damaged() {
  local what="$1"
  shift
  rm -rf "$dictionary"
  "$@"
  e2e_start
  e2e_probe clipboard-text "今日は雨です。" || e2e_fail "$what: clipboard set"
  e2e_key ctrl+F3
  if e2e_wait_dialog エラー; then
    local message
    message=$(e2e_probe statics エラー | tr '\n' ' ')
    case "$message" in
      *MiraboClient.dic*壊れている*置き換えてください*"$folder"*)
        e2e_log "ok: $what: said to be damaged, with its folder" ;;
      *) e2e_fail "$what: the message says the dictionary is damaged: '$message'" ;;
    esac
    case "$message" in
      *見つかりません*) e2e_fail "$what: a dictionary that is there is not called missing" ;;
    esac
    e2e_key Return
    if e2e_wait_dialog_focused ミラボClient; then
      e2e_key Return
      e2e_wait_no_dialog || e2e_fail "$what: Return closed the second message"
      e2e_expect_eq "$(e2e_probe visible 100)" 1 "$what: the program stays on the title screen"
    else
      e2e_fail "$what: the preparation did not go on to say the text has nothing to type"
    fi
  else
    e2e_fail "$what: no message about the damaged dictionary"
  fi
  e2e_probe close
  e2e_wait_exit 10 || e2e_abort "$what: the program did not end"
}

cut_short() { head -c 7000000 "$E2E_TMP/good.dic" >"$dictionary"; }
random_bytes() { head -c 100000 /dev/urandom >"$dictionary"; }
damaged "cut to 7 MB" cut_short
damaged "random bytes" random_bytes
damaged "empty" touch "$dictionary"
damaged "a folder" mkdir "$dictionary"
