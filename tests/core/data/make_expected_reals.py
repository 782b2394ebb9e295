#!/usr/bin/env python3
"""Prints the expected texts and values of the core's tests for results that
are decimals: the roots of quadratic equations, and the secant and cosecant
near their poles. The true values come from mpmath at 300 bits; each is
rounded to the nearest extended (64-bit significand) value, and that value is
written by the general format's rule (18 significant digits ties to even,
then 15 half up) with exact fractions. Needs python3-mpmath."""
from fractions import Fraction

import mpmath

mpmath.mp.prec = 300


def nearest_extended(x):
    with mpmath.workprec(64):
        r = +x
    man, exp = int(r.man), int(r.exp)
    if r < 0:
        man = -man
    return man, exp


def exact(man, exp):
    return Fraction(man) * (Fraction(2) ** exp)


def round_div(n, d, ties_even):
    q, r = divmod(n, d)
    if 2 * r > d or (2 * r == d and (not ties_even or q % 2 == 1)):
        q += 1
    return q


def float_to_str(value, sep=','):
    """The general format of 15 significant digits, for a non-zero normal value."""
    if value == 0:
        return '0'
    sign = '-' if value < 0 else ''
    v = abs(value)
    e = 0  # 10^(e-1) <= v < 10^e
    while Fraction(10) ** e <= v:
        e += 1
    while Fraction(10) ** (e - 1) > v:
        e -= 1
    scaled = v * Fraction(10) ** (18 - e)
    d18 = round_div(scaled.numerator, scaled.denominator, True)
    if d18 == 10 ** 18:
        d18 //= 10
        e += 1
    d15 = round_div(d18, 1000, False)
    if d15 == 10 ** 15:
        d15 //= 10
        e += 1
    digits = str(d15).rstrip('0')
    if e > 15 or e < -3:
        return sign + digits[0] + (sep + digits[1:] if len(digits) > 1 else '') + 'E' + str(e - 1)
    if e >= 1:
        whole = (digits + '0' * e)[:e]
        rest = digits[e:]
        return sign + whole + (sep + rest if rest else '')
    return sign + '0' + sep + '0' * (-e) + digits


def hex_literal(man, exp):
    sign = '-' if man < 0 else ''
    return '%s0x%XP%dL' % (sign, abs(man), exp)


def roots(a, b, c):
    d = b * b - 4 * a * c
    r = mpmath.sqrt(d)
    return (-b + r) / (2 * a), (-b - r) / (2 * a)


ROOT_CASES = [
    ('ManyTimesFourAC', 1, 50000, 1),
    ('CancellingX2', -10, -968401870, 6),
    ('CancellingLargestB', 1, -2147483647, 1),
    ('DiscriminantBeyond64Bits', -2147483647 - 1, 2147483647, 2147483647),
    ('DiscriminantBeyond64BitsOtherSigns', 2147483647, -2147483647 - 1, -2147483647 - 1),
    ('FormerlyWrappedDiscriminant', 1, 65536, -1),
    ('SmallestA', -2147483647 - 1, -1, 0),
    ('Irrational', 1, 0, -2),
    ('NegativeA', -1, 0, 4),
]

print('// roots: name, a, b, c, X1 text, X2 text, X1 value, X2 value')
for name, a, b, c in ROOT_CASES:
    x1, x2 = roots(a, b, c)
    n1, n2 = nearest_extended(x1), nearest_extended(x2)
    print('%s %d %d %d "%s" "%s" %s %s' % (name, a, b, c, float_to_str(exact(*n1)), float_to_str(exact(*n2)),
                                          hex_literal(*n1), hex_literal(*n2)))


def extended_of_text(text):
    """The extended value StrToFloat reads (correctly rounded) from a comma text."""
    return nearest_extended(mpmath.mpf(text.replace(',', '.')))


print('// trigonometry: text, 1/cos, 1/sin and tan of the extended argument')
for text in ('1,5707963267949', '-1,5707963267949', '3,14159265358979', '1'):
    x = mpmath.mpf(exact(*extended_of_text(text)).numerator) / exact(*extended_of_text(text)).denominator
    for name, f in (('sec', mpmath.cos), ('csc', mpmath.sin)):
        value = f(x)
        # The program divides 1 by the extended value of the function, so
        # round the function first, then the quotient.
        fn = exact(*nearest_extended(value))
        q = nearest_extended(mpmath.mpf(1) / (mpmath.mpf(fn.numerator) / fn.denominator))
        print('%s(%s) = "%s"' % (name, text, float_to_str(exact(*q))))
    print('tan(%s) = "%s"' % (text, float_to_str(exact(*nearest_extended(mpmath.tan(x))))))
