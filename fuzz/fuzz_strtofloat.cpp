// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The reading of decimal texts. The first byte picks the decimal separator
// and how the rest is used:
//   bits 1-2 other than 3: the rest is the text;
//   3: a text with a long run of one digit spliced in, so mantissas beyond
//      the input size limit reach the reader.
// A text is judged by a plain second reading of the decimal grammar, and its
// range by MPFR rounding it to a 64-bit significand with the extended
// format's exponent range: a number must come back as exactly the digits and
// scale it spells, anything else fail with its exact message.
#include <mpfr.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/FuzzSupport.h"

namespace {

using fuzz::Expect;

struct Reading {
  bool negative = false;
  std::string digits;  // without leading or trailing zeros
  std::int64_t scale = 0;
};

// Whether the value rounds to a finite value of a 64-bit significand below
// 2^16384, to nearest with ties to even.
bool Finite(const std::string& sign, const std::string& mantissa, long exponent) {
  const mpfr_exp_t saved_emax = mpfr_get_emax();
  mpfr_set_emax(16384);
  mpfr_t value;
  mpfr_init2(value, 64);
  const std::string literal = sign + mantissa + "e" + std::to_string(exponent);
  mpfr_strtofr(value, literal.c_str(), nullptr, 10, MPFR_RNDN);
  const bool finite = !mpfr_inf_p(value);
  mpfr_clear(value);
  mpfr_set_emax(saved_emax);
  return finite;
}

// blanks, [sign], digits [sep digits] (at least one digit or the separator),
// [E|e [sign] digits taken while the exponent is below 500], blanks, end.
// nullopt when the grammar rejects the text or its value is beyond the range.
std::optional<Reading> ReferenceReading(const std::string& t, char sep) {
  const std::size_t n = t.size();
  std::size_t i = 0;
  while (i < n && t[i] == ' ') ++i;
  std::string sign;
  if (i < n && (t[i] == '+' || t[i] == '-')) sign = t[i++];
  std::string whole, fraction;
  while (i < n && fuzz::IsDigit(t[i])) whole += t[i++];
  bool has_sep = false;
  if (i < n && t[i] == sep) {
    has_sep = true;
    ++i;
    while (i < n && fuzz::IsDigit(t[i])) fraction += t[i++];
  }
  if (whole.empty() && !has_sep) return std::nullopt;
  long exponent = 0;
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    while (i < n && fuzz::IsDigit(t[i]) && exponent < 500) exponent = exponent * 10 + (t[i++] - '0');
    if (negative) exponent = -exponent;
  }
  while (i < n && t[i] == ' ') ++i;
  if (i != n) return std::nullopt;

  std::string mantissa = whole + fraction;
  if (mantissa.empty()) mantissa = "0";
  if (!Finite(sign, mantissa, exponent - static_cast<long>(fraction.size()))) return std::nullopt;
  Reading out;
  out.negative = sign == "-";
  std::int64_t scale = exponent - static_cast<std::int64_t>(fraction.size());
  while (!mantissa.empty() && mantissa.back() == '0') {
    mantissa.pop_back();
    ++scale;
  }
  const std::size_t first = mantissa.find_first_not_of('0');
  if (first != std::string::npos) {
    out.digits = mantissa.substr(first);
    out.scale = scale;
  }
  return out;
}

void CheckText(const std::string& text, char sep) {
  orvadel::DecimalSeparator = sep;
  const std::optional<Reading> expected = ReferenceReading(text, sep);
  std::optional<orvadel::ExactDecimal> got;
  try {
    got = orvadel::StrToExactDecimal(text);
  } catch (const orvadel::Exception& e) {
    Expect(fuzz::Classify(e, text) == fuzz::Failure::kConvert, "the reading raised a failure other than EConvertError",
           e.Message());
    Expect(e.Message() == fuzz::FloatMessage(text), "the reading's failure message does not quote the text exactly",
           e.Message());
  } catch (...) {
    fuzz::Violation("the reading threw something that is not one of the program's failures", text);
  }
  if (expected.has_value() != got.has_value()) {
    fuzz::Violation(got ? "a text the grammar rejects or beyond the range was read"
                        : "a text the grammar accepts within the range was refused",
                    std::string(1, sep) + " | " + text);
  }
  if (!got) return;
  Expect(got->negative == expected->negative, "the reading lost the sign", text);
  Expect(got->digits == expected->digits, "the reading's digits are not those of the text", text);
  Expect(got->scale == expected->scale,
         "the reading's scale is not that of the text",
         text + " -> " + std::to_string(got->scale) + " expected " + std::to_string(expected->scale));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char sep = (data[0] & 1) ? ',' : '.';
  const int mode = (data[0] >> 1) & 3;
  const std::uint8_t* rest = data + 1;
  const std::size_t rest_size = size - 1;

  if (mode != 3) {
    CheckText(std::string(reinterpret_cast<const char*>(rest), rest_size), sep);
  } else {
    if (rest_size < 4) return 0;
    const std::size_t count = (rest[0] | (rest[1] << 8)) % 20000;
    const char filler = static_cast<char>('0' + rest[2] % 10);
    const std::string body(reinterpret_cast<const char*>(rest + 4), rest_size - 4);
    const std::size_t split = rest[3] % (body.size() + 1);
    CheckText(body.substr(0, split) + std::string(count, filler) + body.substr(split), sep);
  }
  return 0;
}
