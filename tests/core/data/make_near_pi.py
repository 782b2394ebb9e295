#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Writes near_pi.txt for the core's TrigNextToMultiplesOfPi test: pi/2 and
pi, each cut (not rounded) to the 32,767 characters an argument field
holds, from Machin's formula in Python's exact integers. Each line: name,
a tab, the text (a point as the decimal separator)."""
import os
import sys

sys.set_int_max_str_digits(0)

FIELD = 32767
GUARD = 20


def arctan_inverse(x, unity):
    """arctan(1/x) * unity, by its series, in integers."""
    total = term = unity // x
    n, sign, x2 = 1, -1, x * x
    while term:
        term //= x2
        n += 2
        total += sign * (term // n)
        sign = -sign
    return total


def pi_scaled(digits):
    """floor(pi * 10^digits)."""
    unity = 10 ** (digits + GUARD)
    pi = 4 * (4 * arctan_inverse(5, unity) - arctan_inverse(239, unity))
    return pi // 10 ** GUARD


def cut(scaled, digits):
    """scaled / 10^digits written to FIELD characters, cut."""
    whole, fraction = divmod(scaled, 10 ** digits)
    text = f"{whole}.{fraction:0{digits}d}"
    return text[:FIELD]


def main():
    digits = FIELD
    pi = pi_scaled(digits)
    rows = [("pi/2", cut(pi // 2, digits)), ("pi", cut(pi, digits))]
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "near_pi.txt"), "w") as f:
        for name, text in rows:
            assert len(text) == FIELD
            f.write(f"{name}\t{text}\n")


if __name__ == "__main__":
    main()
