#!/usr/bin/env python3
"""Writes a seeded random mix of lines for the reading oracle comparison.

usage: random_mix.py <corpus file> <output file> [lines] [seed]

Each line strings together pieces drawn from: corpus fragments, hiragana, katakana (with small
and voiced forms, ヴヵヶ), kanji and kanji numerals, ASCII letters, digits and symbols,
full-width forms, half-width katakana with voicing marks, spaces, tabs, U+3000, CR, Latin-1,
Greek and Cyrillic letters, and characters outside the BMP (emoji, rare kanji).
"""
import random
import sys

MAX_BYTES = 2000  # the line analyzer splits lines longer than 8 KB


def chars(low, high):
    return [chr(c) for c in range(low, high + 1)]


HIRAGANA = chars(0x3041, 0x3096)
KATAKANA = chars(0x30A1, 0x30FA) + ["ー", "・", "ヽ", "ヾ"]
KANJI = list("日本語学校先生今天気行来見食時間年月人大小中上下出入山川田") + chars(0x4E00, 0x4E40)
NUMERALS = list("〇一二三四五六七八九十百千万億兆")
ASCII = chars(0x21, 0x7E)
FULLWIDTH = chars(0xFF01, 0xFF5E) + list("　、。「」『』〜−‖…")
HALFWIDTH = chars(0xFF61, 0xFF9F)
SPACES = [" ", "  ", "\t", "\u3000", "\u00a0", "\u00d0", "\r"]
OTHER = chars(0x00C0, 0x00FF) + chars(0x0391, 0x03C9) + chars(0x0410, 0x044F) + list("①②ⅠⅡ※→★♪")
ASTRAL = ["\U0001F600", "\U0001F44D", "\U0001F1EF\U0001F1F5", "\U00020B9F", "\U0002000B", "\U0001D400"]


def piece(rng, fragments):
    kind = rng.randrange(10)
    if kind == 0:
        f = rng.choice(fragments)
        a = rng.randrange(len(f))
        return f[a:a + rng.randint(1, 30)]
    pools = [HIRAGANA, KATAKANA, KANJI, NUMERALS, ASCII, FULLWIDTH, HALFWIDTH, SPACES, OTHER + ASTRAL]
    pool = pools[kind - 1]
    return "".join(rng.choice(pool) for _ in range(rng.randint(1, 8)))


def main():
    corpus, output = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 20000
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 20241222)
    with open(corpus, encoding="utf-8") as f:
        fragments = [line.rstrip("\n") for line in f if line.strip()]
    with open(output, "w", encoding="utf-8", newline="\n") as out:
        for _ in range(count):
            line = "".join(piece(rng, fragments) for _ in range(rng.randint(1, 12)))
            out.write(line.encode("utf-8")[:MAX_BYTES].decode("utf-8", "ignore") + "\n")


if __name__ == "__main__":
    main()
