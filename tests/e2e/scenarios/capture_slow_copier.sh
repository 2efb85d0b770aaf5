# A program that answers Ctrl+C 300 ms late: its text is prepared, not the older clipboard text.
# A program that never copies: nothing is prepared, no message, and the older clipboard text is
# not taken for the selection.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../capture.sh"
e2e_start

# copier_start_key <ms|never> <what> [watch ms]: the start key with the copier in front (clicked,
# as a user does) and an older one-sentence text on the clipboard.
copier_start_key() {
  e2e_start_copier "$1" "私は毎朝公園を散歩します。今日は雨が降っています。" "$E2E_DIR/copier.txt" ||
    e2e_abort "$2: the copier did not show"
  xdotool mousemove 150 680 click 1
  sleep 0.3
  e2e_probe clipboard-text "古い文です。" || e2e_fail "$2: clipboard set"
  e2e_watch_preparation "$E2E_DIR/watch.txt" "${3:-}"
  e2e_key ctrl+F3
}

copier_start_key 300 "late copier"
e2e_wait_ready || e2e_abort "late copier: the start key did not lead to Ready"
e2e_expect_watched "$E2E_DIR/watch.txt" "appeared gone" "late copier: prepared"
e2e_expect_eq "$(tr -d '\r' <"$E2E_DIR/copier.txt" | tr '\n' ' ')" "ready copied " \
  "late copier: copied once"
e2e_shot late
e2e_expect_eq "$(e2e_next_shows_text)" yes "late copier: its two sentences are prepared"
e2e_key Escape
e2e_wait_buttons 1 || e2e_fail "Esc did not return to the title"

copier_start_key never "no copier" 2500
sleep 2
e2e_expect_watched "$E2E_DIR/watch.txt" "" "no copy: no preparation"
e2e_expect_eq "$(e2e_probe visible 100)" 1 "no copy: still in Title"
e2e_expect_eq "$(e2e_probe dialogs)" "" "no copy: no message"
e2e_expect_eq "$(e2e_probe clipboard-get)" "古い文です。" "no copy: the clipboard kept its text"
e2e_stop_copier
