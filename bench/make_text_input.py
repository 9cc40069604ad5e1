#!/usr/bin/env python3
"""Write the text workload's input: one line of comma-separated decimal numbers.

The numbers come from a fixed linear congruential generator, so every run and every
machine gets the same bytes without a large file in the repository. They mix signs,
integer parts of one to six digits and zero to four decimals, as hand-made data does.

Usage: make_text_input.py OUTPUT_FILE [COUNT]
"""

import sys

DEFAULT_COUNT = 100_000


def numbers(count, seed=20240611):
    state = seed
    for _ in range(count):
        state = (state * 6364136223846793005 + 1442695040888963407) % 2**64
        bits = state >> 16
        sign = "-" if bits % 5 == 0 else ""
        whole = (bits >> 4) % 10 ** (1 + (bits >> 24) % 6)
        decimals = (bits >> 28) % 5
        if decimals:
            fraction = (bits >> 32) % 10**decimals
            yield f"{sign}{whole}.{fraction:0{decimals}d}"
        else:
            yield f"{sign}{whole}"


def write_input(path, count=DEFAULT_COUNT):
    """Write the line to path (no line end after the last number)."""
    with open(path, "w", encoding="ascii", newline="") as out:
        out.write(",".join(numbers(count)))


def main(argv):
    if len(argv) not in (2, 3):
        sys.stderr.write(__doc__)
        return 2
    write_input(argv[1], int(argv[2]) if len(argv) == 3 else DEFAULT_COUNT)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
