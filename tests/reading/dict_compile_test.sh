#!/usr/bin/env bash
# dict_compile on a small lexicon in MeCab's CSV form: quoted fields (a comma or a quote in a
# surface), the patch's three kinds of row, and the refusals of a bad patch or a broken row.
#   dict_compile_test.sh <dict_compile> <yomi> <ipadic folder>
set -uo pipefail
compile="$1"
yomi="$2"
ipadic="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
check() { # check <what> <actual> <expected>
  if [ "$2" != "$3" ]; then
    echo "FAIL $1: got '$2', expected '$3'"
    failed=1
  fi
}

mkdir "$work/dic"
cp "$ipadic/char.def" "$ipadic/unk.def" "$ipadic/left-id.def" "$work/dic/"
echo "1316 1316" >"$work/dic/matrix.def" # every connection costs 0
iconv -f UTF-8 -t EUC-JP >"$work/dic/lexicon.csv" <<'CSV'
"a,b",1285,1285,3000,名詞,一般,*,*,*,*,"a,b",エービー,エービー
"x""y",1285,1285,3000,名詞,一般,*,*,*,*,"x""y",エックスワイ,エックスワイ
猫,1285,1285,3000,名詞,一般,*,*,*,*,猫,ネコ,ネコ
猫,1285,1285,3100,名詞,一般,*,*,*,*,猫,ビョウ,ビョウ
CSV
read_with() { printf 'a,b\nx"y\n猫\n犬\n' | "$yomi" --raw --dict "$1" | tr '\n' ' '; }

"$compile" "$work/dic" "$work/plain.dic" >/dev/null || { echo "FAIL: the quoted lexicon did not compile"; exit 1; }
check "quoted fields" "$(read_with "$work/plain.dic")" "エービー エックスワイ ネコ 犬 "

printf '# a comment\ncost\t猫\tビョウ\t名詞,一般\t2000\tthe test prefers it\nadd\t犬\tイヌ\t名詞,一般\t3000\tmissing\nreading\ta,b\tエービー\t*\tエーコンマビー\tspelled out\n' >"$work/good.tsv"
"$compile" --patch "$work/good.tsv" "$work/dic" "$work/patched.dic" >/dev/null || { echo "FAIL: the good patch was refused"; exit 1; }
check "patched" "$(read_with "$work/patched.dic")" "エーコンマビー エックスワイ ビョウ イヌ "

refused() { # refused <what> <patch row>
  printf '%b\n' "$2" >"$work/bad.tsv"
  local message
  if message="$("$compile" --patch "$work/bad.tsv" "$work/dic" "$work/bad.dic" 2>&1 >/dev/null)"; then
    echo "FAIL $1: accepted"
    failed=1
  elif ! grep -q "bad.tsv:1" <<<"$message"; then
    echo "FAIL $1: the refusal does not name the row: $message"
    failed=1
  fi
}
refused "a row that matches nothing" 'cost\t猫\tネコ\t動詞\t100\twrong part of speech'
refused "an unknown part of speech" 'add\t犬\tイヌ\t名詞,架空\t100\tno such pattern'
refused "adding what is there" 'add\t猫\tネコ\t名詞,一般\t100\tthere already'
refused "a row without its reason" 'cost\t猫\tネコ\t*\t100'
refused "a cost that is no number" 'cost\t猫\tネコ\t*\tcheap\treason'

# Renumbered context ids (here with connection costs that differ, so that they matter) read
# the same; ids beyond the matrix, repeated or 0 in the order file are passed over.
mkdir "$work/costly"
cp "$work/dic/"* "$work/costly/"
awk 'NR == 1 { print; next } { print $1, $2, ($1 * 7 + $2 * 13) % 50 }' "$ipadic/matrix.def" \
  >"$work/costly/matrix.def"
printf 'left 1285 5 0 1285 99999\nright 7 1285\n' >"$work/order.txt"
"$compile" "$work/costly" "$work/unordered.dic" >/dev/null
"$compile" --order "$work/order.txt" "$work/costly" "$work/ordered.dic" >/dev/null ||
  { echo "FAIL: the order file was refused"; failed=1; }
check "renumbered ids read the same" "$(read_with "$work/ordered.dic")" "$(read_with "$work/unordered.dic")"
check "renumbering changes the file" "$(cmp -s "$work/ordered.dic" "$work/unordered.dic"; echo $?)" 1

# --verify checks every entry of a file, which the program's own load does not.
check "verify a good file" "$("$compile" --verify "$work/patched.dic" >/dev/null; echo $?)" 0
cp "$work/patched.dic" "$work/damaged.dic"
tokens=$(od -An -tu4 -j $((32 + 8 * 2)) -N4 "$work/damaged.dic" | tr -d ' ')
printf '\xff\xff' | dd of="$work/damaged.dic" bs=1 seek="$tokens" conv=notrunc status=none
check "verify a context id beyond the matrix" "$("$compile" --verify "$work/damaged.dic" >/dev/null; echo $?)" 1
check "verify a missing file" "$("$compile" --verify "$work/none.dic" >/dev/null; echo $?)" 1

printf '"a,b,1285,1285,3000,名詞\n' | iconv -f UTF-8 -t EUC-JP >"$work/dic/lexicon.csv"
if "$compile" "$work/dic" "$work/broken.dic" >/dev/null 2>&1; then
  echo "FAIL: an unclosed quote was accepted"
  failed=1
fi
[ "$failed" = 0 ] && echo "dict_compile_test: all checks passed"
exit "$failed"
