// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The combinatorics unit: factorials and numbers of combinations as exact
// whole numbers, and the way such a whole result is written.
#pragma once

#include <gmpxx.h>

#include <cstddef>
#include <string>

#include "core/Types.h"

namespace orvadel {

// A whole number without bound.
using BigInteger = mpz_class;

// Results with up to this many digits are written in full; longer ones in
// the scientific form of the general result format.
inline constexpr long kMaxFullDigits = 10000;

// A result with more digits than this is refused with EIntOverflow before
// any of it is computed. 65535!, the largest factorial the spin field lets
// through, has 287,189 digits.
inline constexpr long kMaxResultDigits = 300000;

// n!, 0! = 1. Fails with ERangeError for n < 0, with EIntOverflow when n!
// has more than kMaxResultDigits digits, and with EOutOfMemory when there is
// no room for computing and writing it (core/RoomCheck.h); all before any of
// it is computed.
BigInteger Factorial(Integer n);

// The number of ways to choose b things out of a: 0 when b < 0 or b > a,
// 1 when b = 0 or b = a. Fails with EIntOverflow when the number has more
// than kMaxResultDigits digits, and with EOutOfMemory as Factorial does.
BigInteger Combinations(Integer a, Integer b);

// The most memory computing and writing n! or C(a, b) (0 <= b <= a) takes,
// from the arguments alone.
std::size_t FactorialPeakBytes(Integer n);
std::size_t CombinationsPeakBytes(Integer a, Integer b);

// A whole number as a result text: "-" for a negative value, then with at
// most kMaxFullDigits digits every digit; beyond that the exact value rounded
// once to 15 significant digits (half up), trailing zeros dropped, written
// d[<DecimalSeparator>ddd]E<exponent>.
std::string WholeToStr(const BigInteger& value);

}  // namespace orvadel
