#!/usr/bin/env bash
# Stops the desktops that the end-to-end scenarios of a run kept for each other (desktops.sh),
# each once the scenario using it has given it back, all at once (a wineserver takes most of a
# second to end).
#   stop_desktops.sh <folder>
set -uo pipefail
pool="$1"
[ -d "$pool" ] || exit 0
source "$(dirname "$0")/desktops.sh"
stop_one() {
  (
    flock -w 120 9 || echo "stop_desktops: $1 is still in use" >&2
    e2e_desktop_stop "${1%.lock}"
  ) 9>"$1"
  rm -f "$1"
}
for lock in "$pool"/*.lock; do
  [ -e "$lock" ] && stop_one "$lock" &
done
wait
rmdir "$pool" 2>/dev/null
exit 0
