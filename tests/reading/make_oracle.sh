#!/usr/bin/env bash
# Compiles the oracle's dictionary into <work folder>/oracle-dic with mecab-dict-index, from the
# IPADIC files in <ipadic folder> with every CSV concatenated in C-locale name order, the order
# the reading dictionary is compiled in (entries of one surface keep that order, and ties
# between equal paths follow it). Nothing is rebuilt when the IPADIC files (by name, size and
# time), the compiler and this script are those of the last build.
#   make_oracle.sh <ipadic folder> <work folder>
set -euo pipefail
ipadic="$1"
work="$(mkdir -p "$2" && cd "$2" && pwd)"
source="$work/oracle-source"
out="$work/oracle-dic"
stamp="$( (cat "${BASH_SOURCE[0]}"; dpkg-query -W mecab-utils 2>/dev/null
  cd "$ipadic" && LC_ALL=C ls -- *.csv *.def dicrc | LC_ALL=C sort | xargs stat -L -c '%n %s %Y') |
  sha256sum)"
if [ -f "$out/sys.dic" ] && [ "$(cat "$work/oracle.stamp" 2>/dev/null)" = "$stamp" ]; then
  exit 0
fi
rm -f "$work/oracle.stamp"
rm -rf "$source" "$out"
mkdir -p "$source" "$out"
cp "$ipadic"/*.def "$ipadic"/dicrc "$source"/
(cd "$ipadic" && LC_ALL=C ls -- *.csv | LC_ALL=C sort | while read -r f; do cat -- "$f"; done) >"$source/all.csv"
/usr/lib/mecab/mecab-dict-index -d "$source" -o "$out" -f EUC-JP -t UTF-8 >/dev/null
cp "$source/dicrc" "$out"/
rm -rf "$source"
echo "$stamp" >"$work/oracle.stamp"
