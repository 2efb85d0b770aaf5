#!/usr/bin/env bash
# Compiles the oracle's dictionary into <work folder>/oracle-dic with mecab-dict-index, from the
# IPADIC files in <ipadic folder> with every CSV concatenated in C-locale name order, the order
# the reading dictionary is compiled in (entries of one surface keep that order, and ties
# between equal paths follow it).
#   make_oracle.sh <ipadic folder> <work folder>
set -euo pipefail
ipadic="$1"
work="$2"
source="$work/oracle-source"
out="$work/oracle-dic"
rm -rf "$source" "$out"
mkdir -p "$source" "$out"
cp "$ipadic"/*.def "$ipadic"/dicrc "$source"/
(cd "$ipadic" && LC_ALL=C ls -- *.csv | LC_ALL=C sort | while read -r f; do cat -- "$f"; done) >"$source/all.csv"
/usr/lib/mecab/mecab-dict-index -d "$source" -o "$out" -f EUC-JP -t UTF-8 >/dev/null
cp "$source/dicrc" "$out"/
rm -rf "$source"
