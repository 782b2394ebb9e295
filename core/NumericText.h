// The texts the calculations read and write: whole numbers, decimal numbers,
// the general result format and the fixed 23-character power format.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/Types.h"

namespace orvadel {

// Read by StrToFloat and written by FloatToStr, never by Str. The application
// sets it from the regional settings; the core itself only reads it.
extern char DecimalSeparator;

Integer StrToInt(const std::string& text);
Extended StrToFloat(const std::string& text);
std::string IntToStr(Integer value);
std::string FloatToStr(Extended value);
std::string Str(Extended value);

// The exact number a decimal text spells: digits x 10^scale, the digits
// without leading or trailing zeros, none for a zero. Accepts and refuses
// exactly the texts StrToFloat does, with the same failure.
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

// The layouts of FloatToStr and Str for digits already rounded, so that a
// value worked out beyond the extended format is written the same way.
std::string GeneralText(bool negative, const SignificantDigits& digits);
std::string PowerText(bool negative, const SignificantDigits& digits);

}  // namespace orvadel
