#!/usr/bin/env bash
# Builds the oracle test inputs in <work folder>: corpus.txt (sentences from pinned Debian
# documentation packages, fetched with apt-get download and checked by hash) and random_mix.txt
# (a seeded mix built from it). Packages already fetched and matching their hash are reused, and
# nothing is rebuilt when neither the packages nor the scripts changed.
#   make_corpus.sh <work folder>
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mkdir -p "$1" && cd "$1" && pwd)"
stamp="$(cat "$here/make_corpus.sh" "$here/extract_sentences.py" "$here/random_mix.py" | sha256sum)"
if [ -f "$work/corpus.txt" ] && [ -f "$work/random_mix.txt" ] &&
  [ "$(cat "$work/corpus.stamp" 2>/dev/null)" = "$stamp" ]; then
  exit 0
fi
rm -f "$work/corpus.stamp"
mkdir -p "$work/packages"
cd "$work/packages"

packages=(
  "debian-reference-ja=2.100 debian-reference-ja_2.100_all.deb f67140e0b994409413bd5fcc8dfcce832445c99d724401f0275fa238daf30325"
  "manpages-ja=0.5.0.0.20221215+dfsg-1 manpages-ja_0.5.0.0.20221215+dfsg-1_all.deb 4d270e9a1e83be4de0c072a110892a17dc9caa4b501257324006ac28d82c5743"
)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

fetch() {
  local package="$1" file="$2" hash="$3"
  if [ -f "$file" ] && echo "$hash  $file" | sha256sum --check --status; then return; fi
  rm -f "$file"
  apt-get download "$package" >/dev/null 2>&1 || { as_root apt-get update -qq && apt-get download "$package" >/dev/null; }
  echo "$hash  $file" | sha256sum --check --status || { echo "make_corpus: $file does not match its hash" >&2; exit 1; }
}

rm -rf "$work/unpacked"
mkdir -p "$work/unpacked"
for p in "${packages[@]}"; do
  read -r package file hash <<<"$p"
  fetch "$package" "$file" "$hash"
  dpkg-deb -x "$file" "$work/unpacked"
done

python3 "$here/extract_sentences.py" "$work/unpacked" "$work/corpus.txt.tmp"
mv "$work/corpus.txt.tmp" "$work/corpus.txt"
python3 "$here/random_mix.py" "$work/corpus.txt" "$work/random_mix.txt" 30000 20241222
rm -rf "$work/unpacked"
echo "$stamp" >"$work/corpus.stamp"
