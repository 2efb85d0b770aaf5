# A check to run by hand, not a test: rounds of notepad → start key → typing with every CPU busy,
# printing how many rounds lost no key. Each round clicks into notepad (as the user goes back
# there), presses the start key, waits until the program shows Ready with the keyboard (as a
# user looks whether the window came to the front; nothing gives it the keyboard), types the
# text and looks for the result screen. Run through scripts/keyboard_rounds.sh.
#   ROUNDS   how many rounds (30)
#   BUSY     how many busy loops load the CPUs (one per CPU)
source "$(dirname "$0")/harness.sh"
e2e_setup
source "$(dirname "$0")/dialogs.sh"
source "$(dirname "$0")/capture.sh"
rounds="${ROUNDS:-30}"
busy="${BUSY:-$(nproc)}"
e2e_start
e2e_notepad_select "今日は雨。" || e2e_abort "notepad did not start"

busy_pids=()
stop_busy() { local pid; for pid in "${busy_pids[@]}"; do kill "$pid" 2>/dev/null; done; }
for _ in $(seq 1 "$busy"); do (while :; do :; done) & busy_pids+=($!); done
trap 'stop_busy; e2e_capture_cleanup' EXIT

E2E_TIMEOUT=20
good=0
for round in $(seq 1 "$rounds"); do
  started=$SECONDS
  e2e_notepad_focus
  e2e_key ctrl+F3
  if e2e_wait_buttons 0 && e2e_wait_no_dialog && e2e_wait_keyboard; then
    e2e_type "kyouhaame."
    if e2e_wait_pixel 2 0 "$E2E_RESULT_PIXEL"; then
      good=$((good + 1))
      e2e_log "round $round: every key arrived ($((SECONDS - started)) s)"
    else
      e2e_log "round $round: keys lost"
    fi
  else
    e2e_log "round $round: no Ready with the keyboard"
  fi
  e2e_key Return
  e2e_wait_pixel 2 0 "$E2E_TITLE_PIXEL" || e2e_key Escape Return
done
echo "keyboard rounds under load ($busy busy loops): $good of $rounds without a lost key"
[ "$good" = "$rounds" ]
