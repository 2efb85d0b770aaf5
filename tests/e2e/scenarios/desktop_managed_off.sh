# Wine's managed windows off ("let the window manager control the windows" unticked) under
# openbox, notepad covering the program's window: the start key brings the window to the top,
# where the user sees it, and the typed keys reach it; a click into notepad gives notepad the
# keyboard again, and a click on the program gives it back.
source "$(dirname "$0")/../harness.sh"
e2e_setup managed-off
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../capture.sh"
source "$(dirname "$0")/../desktop.sh"
e2e_start
e2e_covered_rounds
e2e_click_back_round
