// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The range of the 80-bit extended format, which the program's numbers keep:
// a decimal text is a number when it rounds to a finite value of the format,
// and a real result is shown when it lies within the format's range.
#pragma once

#include <gmpxx.h>

namespace orvadel {

// Every finite value lies below 2^kExtendedExponentLimit.
inline constexpr long kExtendedExponentLimit = 16384;
// The smallest non-zero value, the denormal 2^kSmallestExtendedExponent.
inline constexpr long kSmallestExtendedExponent = -16445;

// The largest finite value, (2^64 - 1) 2^16320.
inline const mpz_class& LargestExtended() {
  static const mpz_class value = ((mpz_class(1) << 64) - 1) << 16320;
  return value;
}

// Half a unit in the last place above the largest value, (2^65 - 1) 2^16319:
// rounded to nearest, ties to even, a number below it stays finite, and from
// it on becomes infinite (the tie goes to the even 2^16384).
inline const mpz_class& ExtendedOverflowThreshold() {
  static const mpz_class value = ((mpz_class(1) << 65) - 1) << 16319;
  return value;
}

}  // namespace orvadel
