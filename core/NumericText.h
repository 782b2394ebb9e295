// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The texts the calculations read and write: whole numbers, decimal numbers,
// the general result format and the fixed 23-character power format.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/Types.h"

namespace orvadel {

// Read with decimal texts and written in the general result format, never in
// the power format. The application sets it from the regional settings; the
// core itself only reads it.
extern char DecimalSeparator;

Integer StrToInt(const std::string& text);
std::string IntToStr(Integer value);

// The exact number a decimal text spells: digits x 10^scale, the digits
// without leading or trailing zeros, none for a zero. A text is a number when
// the grammar accepts it and its value rounds to a finite extended value
// (core/ExtendedRange.h); any other text fails with EConvertError "'<text>' is
// not a valid floating point value".
struct ExactDecimal {
  bool negative = false;
  std::string digits;
  std::int64_t scale = 0;
};
ExactDecimal StrToExactDecimal(const std::string& text);

// A non-zero magnitude cut to the 15 significant digits both result formats
// show: 0.d1 d2 ... d15 x 10^exponent, d1 not 0.
struct SignificantDigits {
  std::array<char, 15> digit;
  int exponent;
};

// The general result format and the 23-character power format of digits
// already rounded.
std::string GeneralText(bool negative, const SignificantDigits& digits);
std::string PowerText(bool negative, const SignificantDigits& digits);

}  // namespace orvadel
