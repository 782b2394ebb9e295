#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Prints the rows of KavrelTest's CombinationsAroundOneSixteenth: C(n, k) for k
next to n / 16 (where GMP's own routine changes its method) and for their
mirrors n - k, as the number of decimal digits and the residues modulo
2^61 - 1 and 10^9 + 7, from Python's exact integers."""
import math
import sys

sys.set_int_max_str_digits(0)
P1, P2 = 2**61 - 1, 10**9 + 7


def rows():
    for n in (160000, 160015, 2954700):
        for k in (n // 16 - 1, n // 16, n // 16 + 1):
            for b in (k, n - k):
                value = math.comb(n, b)
                yield n, b, len(str(value)), value % P1, value % P2


for n, b, digits, r1, r2 in rows():
    if digits > 300000:
        continue  # refused, as MoreThan300000DigitsIsRefused checks
    print(f"      {{{n}, {b}, {digits}, {r1}u, {r2}u}},")
