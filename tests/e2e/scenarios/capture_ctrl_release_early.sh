# The start key Ctrl+F3 with Ctrl let go 0 to 200 ms after F3 (225 to 400 ms in
# capture_ctrl_release_late): the capture waits for it, so the synthesized copy never types a
# bare "c" over notepad's selection, and the selection (not the older clipboard text) is what is
# prepared.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../capture.sh"
e2e_start
e2e_ctrl_release_sweep 0 200
