# The same without any window manager (Wine's managed windows off, as such users set it):
# notepad covering the program's window, the start key brings it to the top with the keyboard.
source "$(dirname "$0")/../harness.sh"
e2e_setup no-wm
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../capture.sh"
source "$(dirname "$0")/../desktop.sh"
e2e_start
e2e_covered_rounds
