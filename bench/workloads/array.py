"""Fill 4,000,000 slots from index 0 upwards, then sum them, as array.prg."""


def main():
    a = []
    i = 0
    while i < 4000000:
        a.append(i * 2)
        i = i + 1
    s = 0.0
    i = 0
    while i < 4000000:
        s = s + a[i]
        i = i + 1
    print(repr(s))


main()
