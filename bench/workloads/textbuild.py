"""200,000 appends of one character to a text, as textbuild.prg."""


def main():
    s = ""
    i = 0
    while i < 200000:
        s = s + "x"
        i = i + 1
    print(len(s))


main()
