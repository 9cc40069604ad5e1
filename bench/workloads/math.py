"""10,000,000 passes summing sin(i * 0.001) * cos(i * 0.002), as math.prg."""

import math


def main():
    sin, cos = math.sin, math.cos
    s = 0.0
    i = 0
    while i < 10000000:
        s = s + sin(i * 0.001) * cos(i * 0.002)
        i = i + 1
    print(repr(s))


main()
