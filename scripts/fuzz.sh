#!/usr/bin/env bash
# Builds the fuzz tree and runs its libFuzzer targets for longer than ./test does.
#   scripts/fuzz.sh [targets|all] [seconds]   (default: all targets, 600 seconds each)
# targets: one name, or several in one argument ("typing_line splitter").
# At most MIRABO_FUZZ_JOBS targets (default 4) run at once. New corpus entries, logs and any
# finding (crash-*, timeout-*, oom-*, slow-unit-*) land in build/fuzz/fuzz-work/<target>/.
# Exits non-zero when any target found something; a finding becomes a regression input by
# copying it into tests/fuzz/regressions/<target>/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
which="${1:-all}"
seconds="${2:-600}"
parallel="${MIRABO_FUZZ_JOBS:-4}"
b="${MIRABO_BUILD_DIR:-$root/build}"
work="$b/fuzz/fuzz-work"

"$root/scripts/build.sh" fuzz

targets=()
for options in "$work"/*/options; do
  name="$(basename "$(dirname "$options")")"
  case " $which " in
    " all " | *" $name "*) targets+=("$name") ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no target named $which" >&2
  exit 2
fi

run_target() {
  local name="$1" dir="$work/$1"
  local -a options seeds
  read -r -a options <"$dir/options"
  read -r -a seeds <"$dir/seeds"
  "$b/fuzz/tests/fuzz/fuzz_$name" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$dir/artifacts/" "$dir/corpus" "${seeds[@]}" >"$dir/log" 2>&1 || true
}

echo "fuzz: ${targets[*]}, ${seconds} s each, $parallel at once"
running=0
for name in "${targets[@]}"; do
  run_target "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

status=0
for name in "${targets[@]}"; do
  dir="$work/$name"
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)"
  findings="$(find "$dir/artifacts" -type f | wc -l)"
  printf '%-18s %10s runs, corpus %5s, findings %s\n' "$name" "${runs:-?}" \
    "$(find "$dir/corpus" -type f | wc -l)" "$findings"
  if [ "$findings" -gt 0 ]; then
    find "$dir/artifacts" -type f | sed 's/^/    /'
    status=1
  fi
done
exit "$status"
