#!/usr/bin/env sh
# Runs a fuzz target the way ./test does: from its seeds, with new inputs going to a fresh
# scratch corpus (the first folder libFuzzer is given), so that every run does the same work
# however often the tests ran before, and nothing is written into the seed folders.
#   fuzz_briefly.sh <target> <scratch folder> <libFuzzer options and seed folders>...
set -eu
target="$1"
scratch="$2"
shift 2
rm -rf "$scratch"
mkdir -p "$scratch"
exec "$(dirname "$0")/run_target.sh" "$target" "$scratch" "$@"
