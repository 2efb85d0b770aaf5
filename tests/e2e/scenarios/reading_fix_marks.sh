# The marks of doubtful words in a sentence that fills two rows of the band: a word cut by the
# row's end is marked on both rows, each part under its own characters; F2 opens the dialog on
# the first word marked.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../capture.sh"
e2e_start

# red_span <y0> <y1>: "left right" of the marks' pixels in those rows of the last screenshot.
red_span() {
  e2e_shot_rows "$1" "$2" | awk '
    {
      for (x = 0; x < 600; x++)
        if ($(x * 3 + 1) >= 200 && $(x * 3 + 2) < 60 && $(x * 3 + 3) < 60) {
          if (left == "" || x < left) left = x
          if (x > right) right = x
        }
    }
    END { if (left == "") print "none"; else print left, right }'
}
between() { [ "$1" -ge "$2" ] && [ "$1" -le "$3" ]; }

# 42 characters: the first row holds 37 of them (592 of the band's 596 pixels), so 風車 (the 37th
# and 38th) is cut: 風 ends the first row at x 578 … 593, 車 begins the second at 2 … 17.
e2e_notepad_select "今日は朝から雨が降っていたので本を読んで過ごしていたところ窓の外で友達の風車が回る。" ||
  e2e_abort "notepad did not start"
e2e_key ctrl+F3
e2e_wait_ready || e2e_abort "the start key did not lead to Ready"
red_marked() { [ "$(red_span 38 54)" != none ]; }
e2e_shot_until marks "the doubtful words marked" red_marked
first=$(red_span 20 38)
second=$(red_span 38 54)
e2e_expect_eq "$(between "${first#* }" 590 593 && echo yes)" yes \
  "the first row's marks end under 風 ($first)"
e2e_expect_eq "$(between "${second% *}" 2 3 && between "${second#* }" 14 17 && echo yes)" yes \
  "the second row's mark lies under 車 only ($second)"

e2e_key F2
e2e_wait_dialog 読みの修正 || e2e_abort "F2 did not open the correction dialog"
marked=$(e2e_probe list 読みの修正 2003 | awk -F '\t' '$3 != "" { print $2; exit }')
e2e_expect_eq "$(e2e_probe combo 読みの修正 2006 | head -1)" "$marked" \
  "the dialog opened on the first word in doubt"
e2e_key Escape
e2e_wait_no_dialog || e2e_fail "Esc did not close the dialog"
e2e_probe close
e2e_wait_exit 10 || e2e_fail "the program did not end"
