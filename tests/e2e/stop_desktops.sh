#!/usr/bin/env bash
# Stops the desktops that the end-to-end scenarios of a run kept for each other (desktops.sh),
# each once the scenario using it has given it back.
#   stop_desktops.sh <folder>
set -uo pipefail
pool="$1"
[ -d "$pool" ] || exit 0
source "$(dirname "$0")/desktops.sh"
for lock in "$pool"/*.lock; do
  [ -e "$lock" ] || continue
  (
    flock -w 120 9 || echo "stop_desktops: $lock is still in use" >&2
    e2e_desktop_stop "${lock%.lock}"
  ) 9>"$lock"
  rm -f "$lock"
done
rmdir "$pool" 2>/dev/null
exit 0
