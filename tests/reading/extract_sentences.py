#!/usr/bin/env python3
"""Extracts Japanese sentences from unpacked documentation packages into one UTF-8 file.

usage: extract_sentences.py <unpacked package root> <output file>

Plain-text manuals (*.txt.gz) and man pages (roff, *.gz under share/man) are read in path
order; markup is stripped, text is split at 。 and line ends, and every distinct sentence that
holds hiragana or kanji is kept once, in order of first appearance.
"""
import gzip
import os
import re
import sys

JAPANESE = re.compile(r"[\u3041-\u309f\u4e00-\u9fff]")
ROFF_FONT = re.compile(r"\\f(\[[^\]]*\]|\(..|.)")
ROFF_ESCAPE = re.compile(r"\\(\(..|\[[^\]]*\]|[&|^,/%:~0dzu-])")
MAX_UNITS = 400  # keeps every line far below the line analyzer's 8 KB line limit


def roff_lines(text):
    for line in text.splitlines():
        if line.startswith((".", "'")):
            # Requests carry text only in their arguments (.SH 説明, .B ls).
            parts = line.split(None, 1)
            line = parts[1] if len(parts) > 1 and not line.startswith('.\\"') else ""
        line = ROFF_FONT.sub("", line)
        line = line.replace("\\-", "-").replace("\\e", "\\")
        line = ROFF_ESCAPE.sub("", line)
        yield line.replace('"', " ")


def sentences(lines):
    for line in lines:
        for piece in re.split(r"(?<=。)", line):
            piece = piece.strip()
            if 4 <= len(piece) <= MAX_UNITS and JAPANESE.search(piece):
                yield piece


def sources(root):
    found = []
    for folder, _, files in os.walk(root):
        for name in files:
            path = os.path.join(folder, name)
            if name.endswith(".txt.gz") or ("/man/" in path and name.endswith(".gz")):
                found.append(path)
    return sorted(found)


def main():
    root, output = sys.argv[1], sys.argv[2]
    seen = set()
    with open(output, "w", encoding="utf-8", newline="\n") as out:
        for path in sources(root):
            try:
                text = gzip.open(path).read().decode("utf-8")
            except (UnicodeDecodeError, OSError):
                continue
            lines = roff_lines(text) if "/man/" in path else text.splitlines()
            for s in sentences(lines):
                s = "".join(c for c in s if c >= " " or c == "\t")
                if s and s not in seen:
                    seen.add(s)
                    out.write(s + "\n")
    print(f"extract_sentences: {len(seen)} sentences")


if __name__ == "__main__":
    main()
