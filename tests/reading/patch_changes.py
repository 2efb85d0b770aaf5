#!/usr/bin/env python3
"""What the dictionary patch changes on a corpus, word by word.

Reads `yomi --words` output of the unpatched and the patched dictionary for the same input and
prints every stretch of text that is split or read differently, with how often it occurs:
    count<TAB>surface<TAB>unpatched words<TAB>patched words
(words as reading|reading, in their order). With --expected FILE, fails unless the changes equal
the reviewed list in FILE and prints the difference.
    patch_changes.py <unpatched words> <patched words> [--expected FILE]
"""
import collections
import sys

WORD = "\x1f"
FIELD = "\x1e"


def spans(line):
    """(begin, end, reading) of each word, by its place in the line's text."""
    result, at = [], 0
    if not line:
        return result
    for word in line.split(WORD):
        surface, _, reading = word.partition(FIELD)
        # Whitespace before a word belongs to it in the analysis but is not in its surface; the
        # offsets only need to agree between the two sides, which read the same text.
        result.append((at, at + len(surface), reading, surface))
        at += len(surface)
    return result


def changes(old_line, new_line):
    old, new = spans(old_line), spans(new_line)
    common = sorted({w[1] for w in old} & {w[1] for w in new})
    found, start = [], 0
    for end in common:
        a = [w for w in old if start <= w[0] and w[1] <= end]
        b = [w for w in new if start <= w[0] and w[1] <= end]
        if [(w[0], w[1], w[2]) for w in a] != [(w[0], w[1], w[2]) for w in b]:
            surface = "".join(w[3] for w in a)
            found.append((surface, "|".join(w[2] for w in a), "|".join(w[2] for w in b)))
        start = end
    return found


def main(argv):
    if len(argv) not in (3, 5) or (len(argv) == 5 and argv[3] != "--expected"):
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        old_lines = f.read().split("\n")
    with open(argv[2], encoding="utf-8") as f:
        new_lines = f.read().split("\n")
    if len(old_lines) != len(new_lines):
        print("patch_changes: the two files differ in length", file=sys.stderr)
        return 2
    counts = collections.Counter()
    lines = 0
    for old_line, new_line in zip(old_lines, new_lines):
        if old_line == new_line:
            continue
        lines += 1
        counts.update(changes(old_line, new_line))
    report = [f"{n}\t{s}\t{a}\t{b}" for (s, a, b), n in
              sorted(counts.items(), key=lambda item: (-item[1], item[0]))]
    print(f"patch_changes: {lines} lines, {len(report)} distinct changes")
    if len(argv) == 3:
        print("\n".join(report))
        return 0
    with open(argv[4], encoding="utf-8") as f:
        expected = [l for l in f.read().split("\n") if l and not l.startswith("#")]
    if expected == report:
        return 0
    missing = [l for l in expected if l not in report]
    extra = [l for l in report if l not in expected]
    print("patch_changes: the changes differ from the reviewed list " + argv[4])
    for l in missing[:20]:
        print("  reviewed, not seen: " + l)
    for l in extra[:20]:
        print("  seen, not reviewed: " + l)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
