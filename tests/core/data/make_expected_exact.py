#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Writes exact_results.txt: the texts the six trigonometric buttons, the
power and the roots must show, worked from the exact decimal value of their
inputs. The trigonometric values come from mpmath at 40,000 bits (enough for
the reduction modulo pi of 1E4000 and for every digit shown), the powers and
the rational roots from Python's exact fractions, the irrational roots from
integer square roots. Every value is rounded once to 15 significant digits,
ties away from zero, and the extended range is judged on the exact value.
Needs mpmath (pip install mpmath, or python3-mpmath).

Lines: operation, the inputs, then the expected text; "#code" for an error
code and "!message" for a failure, fields separated by tabs."""
from fractions import Fraction
import math
from math import isqrt
import os
import sys

import mpmath

if hasattr(sys, 'set_int_max_str_digits'):
    sys.set_int_max_str_digits(0)  # arguments of thousands of digits

mpmath.mp.prec = 40000

LARGEST = (2 ** 64 - 1) * Fraction(2) ** 16320  # the largest finite extended value
SMALLEST = Fraction(1, 2 ** 16445)  # its smallest denormal
OVERFLOW = '!Floating point overflow'
UNDERFLOW = '!Floating point underflow'


def decimal_exponent(v):
    """e with 10^(e-1) <= v < 10^e, v > 0."""
    e = (v.numerator.bit_length() - v.denominator.bit_length()) * 30103 // 100000
    while Fraction(10) ** e <= v:
        e += 1
    while Fraction(10) ** (e - 1) > v:
        e -= 1
    return e


def digits15(v):
    """v > 0 as (15-digit integer, e) with 0.d1..d15 x 10^e, half up."""
    e = decimal_exponent(v)
    scaled = v * Fraction(10) ** (15 - e)
    q, r = divmod(scaled.numerator, scaled.denominator)
    if 2 * r >= scaled.denominator:
        q += 1
    if q == 10 ** 15:
        q //= 10
        e += 1
    return q, e


def in_range(v):
    if abs(v) > LARGEST:
        return OVERFLOW
    if v != 0 and abs(v) < SMALLEST:
        return UNDERFLOW
    return None


def general(v):
    """The general result format with a comma."""
    if v == 0:
        return '0'
    failure = in_range(v)
    if failure:
        return failure
    q, e = digits15(abs(v))
    sign = '-' if v < 0 else ''
    digits = str(q).rstrip('0')
    if e > 15 or e < -3:
        return sign + digits[0] + (',' + digits[1:] if len(digits) > 1 else '') + 'E' + str(e - 1)
    if e >= 1:
        whole = (digits + '0' * e)[:e]
        rest = digits[e:]
        return sign + whole + (',' + rest if rest else '')
    return sign + '0,' + '0' * (-e) + digits


def power_text(v, negative):
    failure = in_range(v)
    if failure:
        return failure
    if v == 0:
        return ' 0.00000000000000E+0000'
    q, e = digits15(abs(v))
    d = str(q)
    return ('-' if negative else ' ') + d[0] + '.' + d[1:] + 'E' + ('-' if e - 1 < 0 else '+') + '%04d' % abs(e - 1)


def mp_fraction(x):
    sign, man, exp, _ = mpmath.mpf(x)._mpf_
    return (-1 if sign else 1) * Fraction(int(man)) * Fraction(2) ** int(exp)


TRIG = {
    'sin': mpmath.sin, 'cos': mpmath.cos, 'tg': mpmath.tan,
    'ctg': mpmath.cot, 'sc': mpmath.sec, 'csc': mpmath.csc,
}

# A 30-digit decimal next to pi/2, and one of 40 digits just past it.
HALF_PI_30 = mpmath.nstr(mpmath.pi / 2, 30, strip_zeros=False).replace('.', ',')
HALF_PI_40_PAST = mpmath.nstr(mpmath.pi / 2, 40, strip_zeros=False).replace('.', ',')[:-1] + '9'
PI_30 = mpmath.nstr(mpmath.pi, 30, strip_zeros=False).replace('.', ',')


def half_pi_cut(decimals):
    """pi/2 cut after `decimals` digits: within 10^-decimals of it, so its
    tangent and secant need some 3.3 x decimals bits."""
    digits = str(int(mpmath.floor(mpmath.pi / 2 * mpmath.mpf(10) ** decimals)))
    return digits[0] + ',' + digits[1:]


TRIG_ARGUMENTS = [
    '0,5', '1', '-1', '1E19', '-1E19', '1,5E300', '1E4000', '1,18973149535723E4932',
    '1,5707963267949', '-1,5707963267949', '3,14159', '-3,14159', '4,71238898038469',
    HALF_PI_30, HALF_PI_40_PAST, PI_30, '1E-20', '1E-4940', '5E-4951', '3E-4951', '1E-4999',
    '1E-4932', '8,5E-4933', '8,4E-4933', '0,' + '0' * 60 + '1E-4900',
    '123456789,123456789123456789123456789', '-,5', '1E', '  2 ', half_pi_cut(1000), half_pi_cut(4900),
]


def trig_lines():
    for text in TRIG_ARGUMENTS:
        x = mpmath.mpf(text.strip().replace(',', '.').rstrip('E') or '0')
        if text.strip().startswith('-,') or text.strip().startswith(','):
            x = mpmath.mpf(text.strip().replace(',', '0.'))
        for name, f in TRIG.items():
            value = mp_fraction(f(x))
            yield name, text, general(value)
    # Zero of either sign: exact values, and the two undefined functions.
    for text in ('0', '-0', ','):
        for name, expected in (('sin', '0'), ('cos', '1'), ('tg', '0'), ('ctg', '#ctg'), ('sc', '1'), ('csc', '#csc')):
            yield name, text, expected
    for text in ('abc', '1.5', '1E4933', '1E5000', ''):
        yield 'sin', text, "!'%s' is not a valid floating point value" % text


def power(a, b):
    if a == 0:
        return '#biz' if b <= 0 else ' 0.00000000000000E+0000'
    # Far outside the range the exact power is too large to write out.
    if abs(a) >= 2 and b * math.log2(abs(a)) > 17000:
        return OVERFLOW
    if abs(a) >= 2 and b * math.log2(abs(a)) < -17000:
        return UNDERFLOW
    v = Fraction(a) ** b
    return power_text(v, v < 0)


POWER_CASES = [
    (2, 10), (2, -1), (-3, 3), (5, 0), (0, 5), (0, 1), (0, 0), (0, -1), (-1, -2147483648), (-1, 2147483647),
    (1, -2147483648), (2, -100000), (10, -5000), (10, 5000), (3, 2000000000), (2, -2147483648), (-2, -2147483648),
    (2, 16383), (2, 16384), (2, -16445), (2, -16446), (10, 4932), (10, 4933), (10, -4950), (10, -4951),
    (-2, 16383), (-7, -2), (12, 15), (3, 40), (5, 22), (2, -22), (2147483647, 2), (-2147483648, 528), (-2147483648, 529),
    (-2147483648, -530), (-2147483648, -531),
]


def root_texts(a, b, c):
    d = b * b - 4 * a * c
    if d < 0:
        return '#dlz', None
    s = isqrt(d)
    if s * s == d:
        return general(Fraction(-b + s, 2 * a)), general(Fraction(-b - s, 2 * a))
    # sqrt(D) between (s_low)/2^k and (s_low+1)/2^k with k fraction bits; the
    # digits are those both ends agree on.
    k = 400
    while True:
        low = isqrt(d << (2 * k))
        out = []
        for sign in (1, -1):
            ends = [general((Fraction(-b) + sign * Fraction(low + extra, 2 ** k)) / (2 * a)) for extra in (0, 1)]
            if ends[0] != ends[1]:
                break
            out.append(ends[0])
        if len(out) == 2:
            return tuple(out)
        k *= 2


def double_rounded(v):
    """v to the nearest 64-bit binary significand (ties to even), then 18
    digits ties to even, then 15 half up: what a detour through extended
    shows."""
    if v == 0:
        return '0'
    m = abs(v)
    e = m.numerator.bit_length() - m.denominator.bit_length()
    scaled = m * Fraction(2) ** (63 - e)
    while scaled >= 2 ** 64:
        e += 1
        scaled /= 2
    while scaled < 2 ** 63:
        e -= 1
        scaled *= 2
    q, r = divmod(scaled.numerator, scaled.denominator)
    if 2 * r > scaled.denominator or (2 * r == scaled.denominator and q % 2):
        q += 1
    ext = Fraction(q) * Fraction(2) ** (e - 63)
    de = decimal_exponent(ext)
    s18 = ext * Fraction(10) ** (18 - de)
    q18, r18 = divmod(s18.numerator, s18.denominator)
    if 2 * r18 > s18.denominator or (2 * r18 == s18.denominator and q18 % 2):
        q18 += 1
    return general(Fraction(q18, 10 ** 18) * Fraction(10) ** de * (1 if v > 0 else -1))


def double_rounding_case():
    """The first a x^2 + b x with a = 3^19 (c = 0: roots -b/a and 0) whose root a
    detour through extended would show with a wrong last digit."""
    a = 3 ** 19
    for b in range(-1000000001, -2147483647, -2):
        root = Fraction(-b, a)
        if double_rounded(root) != general(root):
            return a, b, 0
    return None


ROOT_CASES = [
    (1, -3, 2), (1, 2, 1), (1, 0, -2), (-1, 0, 4), (1, 50000, 1), (-10, -968401870, 6), (1, -2147483647, 1),
    (-2147483648, 2147483647, 2147483647), (2147483647, -2147483648, -2147483648), (1, 65536, -1),
    (-2147483648, -1, 0), (1024, -150000001, 0), (3, 1, -1), (2, 3, -2), (7, -3, -5), (2, 1, 3),
]


def main():
    lines = ['\t'.join(row) for row in trig_lines()]
    for a, b in POWER_CASES:
        lines.append('\t'.join(('power', str(a), str(b), power(a, b))))
    extra = double_rounding_case()
    cases = ROOT_CASES + ([extra] if extra else [])
    for a, b, c in cases:
        x1, x2 = root_texts(a, b, c)
        lines.append('\t'.join(('roots', str(a), str(b), str(c), x1, x2 or '')))
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'exact_results.txt')
    with open(path, 'w', encoding='utf-8') as out:
        out.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
