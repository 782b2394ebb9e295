#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Writes whole_numbers.txt, the expected result texts of the factorials and
combinations that the core's tests check, from Python's exact integers and
its decimal module. Run from anywhere; prints the short texts, which the
tests hold as literals, and writes the long ones into the data file.

Each line of the data file: name, a tab, the expected text (comma as the
decimal separator)."""
import decimal
import math
import os
import sys

sys.set_int_max_str_digits(0)
HERE = os.path.dirname(os.path.abspath(__file__))
FULL_DIGITS = 10000
LIMIT_DIGITS = 300000


def text(n):
    """The result text of a whole number: in full up to 10,000 digits, else
    rounded once (half up) to 15 significant digits, written d,dddE<exp>."""
    digits = str(n)
    if len(digits) <= FULL_DIGITS:
        return digits
    context = decimal.Context(prec=15, rounding=decimal.ROUND_HALF_UP, Emax=decimal.MAX_EMAX)
    _, kept, exponent = context.plus(decimal.Decimal(n)).as_tuple()
    power = exponent + len(kept) - 1  # of the first digit
    kept = ''.join(map(str, kept)).rstrip('0')
    return kept[0] + (',' + kept[1:] if len(kept) > 1 else '') + 'E' + str(power)


def digit_count(n):
    return len(str(n))


def boundary_a(b):
    """The largest a with C(a, b) below 10^300000, for a b whose C(2^31-1, b)
    lies above it: found from the logarithm, then settled exactly."""
    limit = 10 ** LIMIT_DIGITS

    def log10c(a):
        return (math.lgamma(a + 1) - math.lgamma(b + 1) - math.lgamma(a - b + 1)) / math.log(10)

    lo, hi = b, 2147483647
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if log10c(mid) < LIMIT_DIGITS:
            lo = mid
        else:
            hi = mid
    lo -= 50
    hi = lo + 100
    assert math.comb(lo, b) < limit <= math.comb(hi, b)
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if math.comb(mid, b) < limit:
            lo = mid
        else:
            hi = mid
    return lo


def main():
    short = {}
    long_texts = {}
    for n in (0, 1, 12, 13, 20, 34, 3249, 5532, 65535, 68190):
        short['%d!' % n] = text(math.factorial(n))
    long_texts['factorial_3248'] = text(math.factorial(3248))
    print('3248! has', digit_count(math.factorial(3248)), 'digits; 3249!', digit_count(math.factorial(3249)))
    print('68190! has', digit_count(math.factorial(68190)), 'digits; 68191!', digit_count(math.factorial(68191)))

    for a, b in ((13, 1), (20, 10), (50, 25), (2147483647, 2), (2147483647, 3), (996000, 498000)):
        short['C(%d,%d)' % (a, b)] = text(math.comb(a, b))

    # A number of combinations with exactly 10,000 digits and one with 10,001.
    a = 40000
    b = 1
    while digit_count(math.comb(a, b)) < FULL_DIGITS:
        b += 100
    while digit_count(math.comb(a, b)) > FULL_DIGITS:
        b -= 1
    assert digit_count(math.comb(a, b)) == FULL_DIGITS and digit_count(math.comb(a, b + 1)) > FULL_DIGITS
    long_texts['combinations_%d_%d' % (a, b)] = text(math.comb(a, b))
    short['C(%d,%d)' % (a, b + 1)] = text(math.comb(a, b + 1))
    print('C(%d,%d) has %d digits, C(%d,%d) %d' % (a, b, FULL_DIGITS, a, b + 1, digit_count(math.comb(a, b + 1))))

    b = 60158
    edge = boundary_a(b)
    print('C(%d,%d) has %d digits, C(%d,%d) %d' % (edge, b, digit_count(math.comb(edge, b)), edge + 1, b,
                                                   digit_count(math.comb(edge + 1, b))))
    short['C(%d,%d)' % (edge, b)] = text(math.comb(edge, b))

    for name, value in short.items():
        print('%-24s %s' % (name, value))
    with open(os.path.join(HERE, 'whole_numbers.txt'), 'w') as f:
        for name, value in long_texts.items():
            f.write('%s\t%s\n' % (name, value))


main()
