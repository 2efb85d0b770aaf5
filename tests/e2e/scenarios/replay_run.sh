# A document typed in two lines (the second one started late, with a miss) is stored with its
# keystroke log in Runs; the Result screen shows R and D; D shows the measures; R plays the run
# back at real speed and four times as fast, the miss framed as it happened, and Esc goes back to
# the Result screen; the history dialog's 再生 plays it again and Esc reopens the dialog, its 詳細
# shows the same measures and 詳細CSV writes them; typing the document again races the best run's
# ghost, which the 設定 menu turns off (kept in Settings.txt); a damaged log is refused politely.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../history.sh"
source "$(dirname "$0")/../replay.sh"

history=タイピング成績の履歴
detail=詳細
green="153 255 153"
pink="255 192 203"
ghost="255 96 0"
kana30=$(printf 'か%.0s' $(seq 1 30))
kana20=$(printf 'か%.0s' $(seq 1 20))
mkdir -p "$E2E_DIR/Docs"
e2e_make_document "$E2E_DIR/Docs/Doc1.bin" "二行" "$kana30" "$kana30" "$kana20" "$kana20"
e2e_start

# open_document: Ctrl+O, the first document, the preparation.
open_document() {
  e2e_key ctrl+o
  e2e_wait_dialog 文書の選択 || e2e_abort "Ctrl+O did not open the selection dialog"
  e2e_key Tab Down Return
  e2e_wait_no_dialog && e2e_wait_keyboard ||
    e2e_abort "the preparation did not end with the keyboard in the main window"
}

# detail_texts <owner>: the five measure lines of the 詳細 view, separated by "|".
detail_texts() {
  local id out=""
  for id in 2410 2411 2412 2413 2414; do out+="$(e2e_probe dialog-text "$detail" $id)|"; done
  echo "$out"
}

# check_detail <where> <shot suffix> <keys that close it>
check_detail() {
  e2e_wait_dialog "$detail" || { e2e_fail "no 詳細 view $1"; return 1; }
  local texts
  texts=$(detail_texts)
  [[ "$texts" == 打/秒:\ [0-9]*.[0-9]\|* ]] || e2e_fail "keys per second with one decimal $1: $texts"
  [[ "$texts" == *"|初速: 平均 "[1-9]*"秒 / 最も遅い行 2行目 "[1-9]*"秒|"* ]] ||
    e2e_fail "the second line's late first key $1: $texts"
  [[ "$texts" == *"|初速を除いた速度: "[0-9]*" 打/分|"* ]] || e2e_fail "the speed without it $1: $texts"
  [[ "$texts" == *"|効率: 100.0% (最少 100 打 / 打鍵 100 打)|正確性: 99.0%|" ]] ||
    e2e_fail "efficiency and accuracy $1: $texts"
  e2e_settle # the chart's first paint
  e2e_dialog_shot "$detail" "detail$2" || return 1
  [ "$(e2e_count_colour 0 0 "$E2E_SHOT_W" 400 "30 144 255")" -gt 50 ] || e2e_fail "the chart's bars $1"
  e2e_key $3
  e2e_wait_no_caption "$detail" || e2e_fail "$3 did not close the 詳細 view $1"
}

# The run: line one, a pause of 2.5 s, a miss, a second's pause, then line two, more slowly.
open_document
e2e_type "$(printf 'ka%.0s' $(seq 1 30))"
sleep 2.5
e2e_type x
sleep 1
xdotool type --delay 60 "$(printf 'ka%.0s' $(seq 1 20))"
e2e_wait_pixel 2 0 "51 255 51" || e2e_abort "no result screen"
e2e_shot result
[ "$(e2e_ink_span 10 26 0 76)" != none ] || e2e_fail "R:再生 beside the heading"
[ "$(e2e_ink_span 10 26 524 600)" != none ] || e2e_fail "D:詳細 beside the heading"

log_name=$(e2e_slot_log_name "$E2E_DIR/Record.bin" 0)
e2e_expect_eq "$(ls "$E2E_DIR/Runs")" "$log_name" "one log, named after the result's time"
e2e_expect_eq "$(e2e_run_log_summary "$E2E_DIR/Runs/$log_name")" "2 101 1 start late paused" \
  "two lines, 101 keys, the miss, the pause before line two"

e2e_key d
check_detail "from the Result screen" _result alt+x

# paused_after_line_one: the replay's progress stands at 60 of 100 (a bar of 180 pixels).
paused_after_line_one() {
  [ "$(e2e_colour_count 472 2 480 16 "$pink")" -gt 30 ] &&
    [ "$(e2e_colour_count 482 2 598 16 "$pink")" = 0 ]
}

# Replay from the Result screen: the pause before line two lasts as long as it did (2.5 s), the
# miss after it stays framed until the next key, a second later.
e2e_key r
e2e_wait_pixel 5 9 "$green" || e2e_fail "R did not show the typing screen"
e2e_shot_until replay_pause "the replay at the pause after line one" paused_after_line_one ||
  e2e_fail "the replay does not reach line two's start"
sleep 1
e2e_shot replay_still_paused
paused_after_line_one || e2e_fail "the pause is not played at real speed"
e2e_shot_until replay_miss "the miss framed in red" \
  eval '[ "$(e2e_colour_count 0 54 600 90 "255 0 0")" -gt 20 ]' || e2e_fail "the miss is not shown"
e2e_key 4
e2e_wait_pixel 596 9 "$pink" || e2e_fail "the replay did not reach the end"
e2e_shot replay_end
e2e_key Escape
e2e_wait_pixel 2 0 "51 255 51" || e2e_fail "Esc did not go back to the Result screen"

# Replay and 詳細 from the history dialog.
e2e_key Return
e2e_key alt+r t
e2e_wait_dialog "$history" || e2e_abort "the history dialog did not open"
e2e_expect_eq "$(e2e_probe enabled "$history" 2400)" 1 "再生 for a result with a log"
e2e_click_dialog "$history" 2400
e2e_wait_no_caption "$history" || e2e_fail "再生 did not close the history dialog"
e2e_wait_pixel 5 9 "$green" || e2e_fail "再生 did not show the typing screen"
e2e_shot_until replay_history "the replay from the history moving" \
  eval '[ "$(e2e_colour_count 300 2 600 16 "$pink")" -gt 100 ]' || e2e_fail "the replay does not move"
e2e_key Escape
e2e_wait_dialog "$history" || e2e_fail "Esc did not go back to the history dialog"
e2e_click_dialog "$history" 2401
check_detail "from the history dialog" _history Escape

# The measures CSV.
e2e_key alt+m
e2e_wait_dialog 名前を付けて保存 || e2e_fail "詳細CSV did not ask for a file"
e2e_settle
xdotool type --delay 30 "Z:${E2E_DIR//\//\\}\\measures"
e2e_key Return
e2e_wait_dialog_focused ミラボClient || e2e_fail "no message after the export"
e2e_key Return
e2e_expect_eq "$(head -n 1 "$E2E_DIR/measures.csv" | tr -d '\r')" \
  "No.,記録日時,打鍵数,ミス数,Time,打/秒,初速平均(秒),初速が最も遅い行,その初速(秒),初速を除いた速度(打/分),最少打鍵数,効率(%),正確性(%)" \
  "the header line"
e2e_expect_eq "$(sed -n 2p "$E2E_DIR/measures.csv" | cut -d, -f1,3,4,8,11,12,13 | tr -d '\r')" \
  "1,100,1,2,100,100.0,99.0" "the run's line"
e2e_key alt+x
e2e_wait_no_caption "$history" || e2e_fail "the history dialog did not close"

# The ghost: the best run (typed fast) runs ahead of a slow start, then past the end of the line.
open_document
e2e_type k
e2e_shot_until ghost "the ghost's marker in the guide band" \
  eval '[ "$(e2e_colour_count 0 54 600 90 "$ghost")" -gt 5 ]' || e2e_fail "no ghost while the document is typed"
e2e_shot_until ghost_ahead "the ghost ahead, at the band's right end" \
  eval '[ "$(e2e_colour_count 585 54 600 90 "$ghost")" -gt 5 ]' || e2e_fail "the ghost is not ahead after its run"
e2e_key alt+s g
e2e_wait_until "ghost=off in Settings.txt" grep -qx 'ghost=off' "$E2E_DIR/Settings.txt" ||
  e2e_fail "the menu did not turn the ghost off"
e2e_wait_keyboard || e2e_fail "the keyboard did not come back after the menu"
e2e_settle
e2e_shot ghost_off
e2e_expect_eq "$(e2e_colour_count 0 54 600 90 "$ghost")" 0 "no ghost once it is turned off"
e2e_key Escape

# A damaged log: the history dialog says so instead of replaying it.
truncate -s -1 "$E2E_DIR/Runs/$log_name"
e2e_wait_pixel 2 0 "127 127 127" || e2e_fail "Esc did not go back to the title screen"
e2e_key alt+r t
e2e_wait_dialog "$history" || e2e_abort "the history dialog did not open again"
e2e_click_dialog "$history" 2400
e2e_wait_dialog_focused エラー || e2e_fail "a damaged log was not refused"
e2e_key Return
e2e_wait_no_caption エラー || e2e_fail "the message did not close"
e2e_expect_eq "$(e2e_probe dialogs)" "$history" "the history dialog stays open"
e2e_key alt+x
e2e_wait_no_caption "$history" || e2e_fail "the history dialog did not close"

e2e_probe close
e2e_wait_exit 10 || e2e_fail "the program did not end"
e2e_expect_eq "$(ls "$E2E_DIR/Runs")" "$log_name" "the log stays while its result is stored"
