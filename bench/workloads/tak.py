"""Takeuchi's function of 30, 21 and 12, as tak.prg."""


def tak(x, y, z):
    if y < x:
        return tak(tak(x - 1, y, z), tak(y - 1, z, x), tak(z - 1, x, y))
    return z


print(tak(30, 21, 12))
