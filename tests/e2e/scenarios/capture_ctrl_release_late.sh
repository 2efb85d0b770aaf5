# The start key Ctrl+F3 with Ctrl let go 225 to 400 ms after F3, beyond the capture's first
# pause: notepad's text stays and its selection is what is prepared (see
# capture_ctrl_release_early).
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../capture.sh"
e2e_start
e2e_ctrl_release_sweep 225 400
