#!/usr/bin/env sh
# Runs a fuzz target with the options and inputs given. MIRABO_FUZZ_INPUT_SECONDS, when set,
# replaces the limit on one input's time (libFuzzer's -timeout, which counts wall time, and the
# last -timeout given holds): ./test raises it for the targets it runs at the lowest priority
# beside the Windows tests, where a starved input's time is not its own.
#   run_target.sh <target> <libFuzzer options, inputs and seed folders>...
set -eu
target="$1"
shift
if [ -n "${MIRABO_FUZZ_INPUT_SECONDS:-}" ]; then
  exec "$target" "$@" "-timeout=$MIRABO_FUZZ_INPUT_SECONDS"
fi
exec "$target" "$@"
