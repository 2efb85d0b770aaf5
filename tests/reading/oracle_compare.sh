#!/usr/bin/env bash
# Compares yomi --raw with the oracle line analyzer (mecab -Oyomi) on one input file and fails
# unless every line is byte-identical; prints the agreement and the first differing lines.
#   oracle_compare.sh <yomi> <dictionary> <oracle dictionary folder> <input file>
# MIRABO_FAST_YOMI, when it names a program, is used instead of <yomi>: ./test passes the
# optimised tree's, which reads the corpus several times faster than the sanitized one.
set -euo pipefail
yomi="$1"
[ -x "${MIRABO_FAST_YOMI:-}" ] && yomi="$MIRABO_FAST_YOMI"
dictionary="$2"
oracle="$3"
input="$4"
[ -s "$input" ] || { echo "oracle_compare: no input $input" >&2; exit 1; }
ours="$(mktemp)"
theirs="$(mktemp)"
trap 'rm -f "$ours" "$theirs"' EXIT
"$yomi" --raw --dict "$dictionary" <"$input" >"$ours"
# The oracle's answers depend only on the input, its dictionary and MeCab itself: they are kept
# beside its dictionary and read again while all three are unchanged.
answers="$oracle/answers-$(basename "$input")"
key="$( (cat "$(dirname "$oracle")/oracle.stamp" 2>/dev/null; dpkg-query -W mecab 2>/dev/null
  sha256sum <"$input") | sha256sum)"
if [ -f "$answers" ] && [ "$(cat "$answers.key" 2>/dev/null)" = "$key" ]; then
  cp "$answers" "$theirs"
else
  mecab -d "$oracle" -Oyomi <"$input" >"$theirs"
  cp "$theirs" "$answers" && echo "$key" >"$answers.key"
fi
total="$(wc -l <"$input")"
differing="$(diff --unchanged-line-format= --old-line-format='%dn
' --new-line-format= "$ours" "$theirs" | wc -l)"
echo "oracle_compare: $((total - differing)) of $total lines agree ($(basename "$input"))"
if ! cmp -s "$ours" "$theirs"; then
  diff "$ours" "$theirs" | head -20
  exit 1
fi
