"""Take the comma-separated numbers of numbers.txt apart and sum them, as text.prg."""


def main():
    with open("numbers.txt", "r") as fh:
        s = fh.readline()
    total = 0.0
    start = 0
    p = s.find(",", start)
    while p >= 0:
        total = total + float(s[start:p])
        start = p + 1
        p = s.find(",", start)
    total = total + float(s[start:])
    print(repr(total))


main()
