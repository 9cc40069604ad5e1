"""30,000,000 passes of a counted loop adding i * 0.5, as loop.prg."""


def main():
    s = 0.0
    i = 0
    while i < 30000000:
        s = s + i * 0.5
        i = i + 1
    print(repr(s))


main()
