#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Writes the seed corpora: the corner cases of the number grammars and of
each calculator operation. Run from anywhere; rewrites fuzz/corpus/<target>/."""
import hashlib
import os
import struct

ROOT = os.path.dirname(os.path.abspath(__file__))


def write(target, seeds):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        os.remove(os.path.join(folder, name))
    for seed in seeds:
        name = 'seed-' + hashlib.sha1(seed).hexdigest()[:12]
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(seed)


strtoint = ['', ' 42', '42 ', '+42', '-0', '007', '2147483647', '2147483648', '-2147483648',
            '-2147483649', '$FF', '$ff', '$FFFFFFFF', '$80000000', '$100000000', '$', '-$1', '1.0',
            '1E3', '12abc', '$00000000FFFFFFFF', '\t1', '  -', '+', '00000000002147483647', ' $7fffffff',
            '%s%n', '\u0414\u0430'.encode('utf-8').decode('latin-1'), '4294967296', '1 2']
write('fuzz_strtoint', [s.encode('latin-1') for s in strtoint])


# header '0': text with '.', '1': text with ',', '6'/'7': a long run of one
# digit spliced into a text.
comma_texts = ['1,5', '1.5', ',', '-,5', '1e3', '1E3', '1E', '1E+', 'E3', ' 2 ', '- 2', '1 000', '1E500',
               '1E4933', '1E5000', '1E-4999', '1E0500', '1E999', '-0', '1,18973149535723176502E4932',
               '1,1897314953572317651E4932', '3,6451995318824746E-4951', '1,8225997659412373E-4951',
               '999999999999999,5', '1234567890123456', '+,E-', '0,666666666666666666666666',
               '1,189731495357231765053E4932', '1,1897314953572317650536E4932', '1E-5000']
# Exact half-way points between neighbouring extended values: the digits far
# beyond the 18th decide the rounding.
tie_even_below = '1.0000000000000000000542101086242752217003726400434970855712890625'
tie_even_above = '1.0000000000000000001626303258728256651011179201304912567138671875'
dot_texts = [tie_even_below, tie_even_above, tie_even_below[:-1] + '49', '0.0001', '1.5E-7', '123456789012345', '.', '-.5e-0004', '1e-5', '1E15', '3.3621031431120935063E-4932']


def long_seed(header, count, filler, body, split):
    return header + struct.pack('<HBB', count, filler, split) + body


corpus = [b'1' + t.encode() for t in comma_texts] + [b'0' + t.encode() for t in dot_texts]
corpus += [long_seed(b'7', 12000, 9, b'0,', 2), long_seed(b'6', 11999, 0, b'11', 1),
           long_seed(b'6', 15000, 0, b'1e-500', 1), long_seed(b'7', 4940, 9, b'', 0),
           long_seed(b'6', 15000, 0, tie_even_below.encode() + b'1', len(tie_even_below))]
write('fuzz_strtofloat', corpus)


def op(index, comma=False):
    for h in range(0x21, 0x7F):
        if h % 11 == index and ((h // 11) % 2 == 1) == comma:
            return bytes([h])
    raise ValueError(index)


calc = [(0, ['5']), (0, ['13']), (0, ['34']), (0, ['0']), (0, ['-1']), (0, ['3248']), (0, ['3249']),
        (0, ['65535']), (0, ['68190']), (0, ['68191']), (0, ['x']),
        (1, ['0']), (2, ['0']), (3, ['0']), (4, ['0']), (5, ['0']), (6, ['0']),
        (3, ['1,5707963267949'], True), (3, ['-1,5707963267949'], True), (5, ['1,5707963267949'], True),
        (6, ['1,5707963267949'], True), (1, ['1E19']), (5, ['1E19']), (6, ['1E19']), (3, ['1E19']),
        (4, ['1E19']), (4, ['1e-4940']), (6, ['1e-4940']),
        (7, ['1', '-3', '2']), (7, ['1', '2', '1']), (7, ['2', '1', '3']), (7, ['0', 'b', 'c']),
        (7, ['-2147483648', '0', '0']), (7, ['-2147483648', '-1', '0']), (7, ['1', 'b', 'c']),
        (7, ['1', '50000', '1']), (7, ['-10', '-968401870', '6']), (7, ['-2147483648', '2147483647', '2147483647']),
        (7, ['1', '0', '1073741824']),
        (8, ['1', '-3', '2', '0']), (8, ['1', '2', '1', '1']), (8, ['1', '-2', '0', '0']),
        (8, ['1', '0', '-4', '3']), (8, ['1', '-2', '-3', '5']), (8, ['1', '1', '1', 'x']),
        (8, ['2147483647', '0', '0', '-2147483648']),
        (9, ['2', '10']), (9, ['2', '-1']), (9, ['-3', '3']), (9, ['0', 'x']), (9, ['2', '16384']),
        (9, ['10', '-5000']), (9, ['-2', '-2147483648']), (9, ['3', '40']),
        (10, ['5', '2']), (10, ['5', '5']), (10, ['5', '0']), (10, ['5', '-1']), (10, ['13', '1']),
        (10, ['20', '10']), (10, ['2147483647', '2']), (10, ['40000', '10505']),
        (10, ['21648', '5748']), (10, ['2147431216', '60158']), (10, ['2147431217', '60158']), (10, ['2147483647', '1073741823'])]
# Next to multiples of pi/2, 30 to 40 digits, far out and at the ends of the
# extended range; the power's exact ties and range ends; a root a detour
# through extended would round wrongly.
calc += [(3, ['1,57079632679489661923132169164'], True), (5, ['-4,71238898038468985769396507492'], True),
         (4, ['3,141592653589793238462643383279502884197'], True), (6, ['6,28318530717958647692528676655900576839'], True),
         (1, ['3,14159'], True), (2, ['1,5707963267949'], True), (1, ['1E4000']), (2, ['1.18973149535723E4932']),
         (1, ['5E-4951']), (1, ['3E-4951']), (4, ['8.4E-4933']), (4, ['8.5E-4933']), (2, ['-0']),
         (9, ['0', '5']), (9, ['0', '0']), (9, ['-1', '-2147483648']), (9, ['5', '22']), (9, ['2', '-22']),
         (9, ['2', '-16445']), (9, ['2', '-16446']), (9, ['3', '2000000000']), (9, ['2', '-100000']),
         (7, ['1162261467', '-1000000541', '0']), (7, ['1024', '-150000001', '0'])]
write('fuzz_calculator', [op(c[0], len(c) > 2) + '\n'.join(c[1]).encode() for c in calc])
