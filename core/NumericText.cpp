// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "core/NumericText.h"

#include <gmpxx.h>

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/ExtendedRange.h"

namespace orvadel {

char DecimalSeparator = '.';

namespace {

// The message quotes the text byte for byte; it is never used as a format.
[[noreturn]] void FailConversion(const std::string& text, const char* rest) {
  throw EConvertError("'" + text + rest, Exception::Quote{1, text.size()});
}

[[noreturn]] void FailInteger(const std::string& text) { FailConversion(text, "' is not a valid integer value"); }

[[noreturn]] void FailFloat(const std::string& text) { FailConversion(text, "' is not a valid floating point value"); }

int DigitValue(char c) { return (c >= '0' && c <= '9') ? c - '0' : -1; }

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A decimal text taken apart by the grammar, its digits still in the text:
// blanks, [sign], digits [separator digits] (at least one digit or the
// separator), [E|e [sign] digits], blanks.
struct DecimalText {
  bool negative = false;
  std::string_view whole;     // the digits before the separator
  std::string_view fraction;  // the digits after it
  // Exponent digits are taken only while the exponent is below 500, so it
  // stays small and a longer exponent leaves a digit the grammar rejects.
  std::int64_t exponent = 0;
};

std::string_view DigitRun(std::string_view text, std::size_t& i) {
  const std::size_t begin = i;
  while (i < text.size() && DigitValue(text[i]) >= 0) ++i;
  return text.substr(begin, i - begin);
}

// Only validates and points at the digits, so that rejecting a long text
// costs one scan.
std::optional<DecimalText> ReadDecimalText(std::string_view text, char separator) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;

  DecimalText parts;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    parts.negative = text[i] == '-';
    ++i;
  }
  parts.whole = DigitRun(text, i);
  bool has_separator = false;
  if (i < n && text[i] == separator) {
    has_separator = true;
    ++i;
    parts.fraction = DigitRun(text, i);
  }
  if (parts.whole.empty() && !has_separator) return std::nullopt;

  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponent_negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      exponent_negative = text[i] == '-';
      ++i;
    }
    for (; i < n && parts.exponent < 500 && DigitValue(text[i]) >= 0; ++i) {
      parts.exponent = parts.exponent * 10 + DigitValue(text[i]);
    }
    if (exponent_negative) parts.exponent = -parts.exponent;
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) return std::nullopt;
  return parts;
}

// The value as digits x 10^scale, the digits without leading or trailing
// zeros; no digits for a zero.
struct DecimalSignificand {
  std::string digits;
  std::int64_t scale = 0;
};

DecimalSignificand Significand(const DecimalText& parts) {
  DecimalSignificand out;
  const std::size_t first = parts.whole.find_first_not_of('0');
  if (first != std::string_view::npos) {
    out.digits.assign(parts.whole.substr(first));
    out.digits.append(parts.fraction);
  } else {
    const std::size_t first_fraction = parts.fraction.find_first_not_of('0');
    if (first_fraction != std::string_view::npos) out.digits.assign(parts.fraction.substr(first_fraction));
  }
  const std::size_t last = out.digits.find_last_not_of('0');
  if (last == std::string::npos) {
    out.digits.clear();
    return out;
  }
  out.scale = parts.exponent - static_cast<std::int64_t>(parts.fraction.size()) +
              static_cast<std::int64_t>(out.digits.size() - 1 - last);
  out.digits.resize(last + 1);
  return out;
}

// Whether the value rounds to a finite extended value, decided on the exact
// value: a number of 4932 digits or fewer before the point is below the
// threshold, one of 4934 or more is not, and between them the digits decide.
bool WithinRange(const DecimalSignificand& s) {
  if (s.digits.empty()) return true;
  // 10^(magnitude - 1) <= value < 10^magnitude
  const std::int64_t magnitude = static_cast<std::int64_t>(s.digits.size()) + s.scale;
  if (magnitude <= 4932) return true;
  if (magnitude >= 4934) return false;
  mpz_class value(s.digits, 10), limit = ExtendedOverflowThreshold(), power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(s.scale < 0 ? -s.scale : s.scale));
  if (s.scale >= 0) {
    value *= power;
  } else {
    limit *= power;
  }
  return value < limit;
}

void AppendUnsigned(std::string& out, std::uint32_t value) {
  char buf[16];
  const auto result = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, result.ptr);
}

}  // namespace

Integer StrToInt(const std::string& text) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;

  if (i < n && text[i] == '$') {
    ++i;
    if (i == n) FailInteger(text);
    std::uint64_t value = 0;
    for (; i < n; ++i) {
      const int digit = HexDigitValue(text[i]);
      if (digit < 0) FailInteger(text);
      value = value * 16 + static_cast<std::uint64_t>(digit);
      if (value > 0xFFFFFFFFu) FailInteger(text);
    }
    return static_cast<Integer>(static_cast<std::uint32_t>(value));
  }

  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i == n) FailInteger(text);
  std::uint64_t magnitude = 0;
  for (; i < n; ++i) {
    const int digit = DigitValue(text[i]);
    if (digit < 0) FailInteger(text);
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(digit);
    if (magnitude > 2147483648u) FailInteger(text);
  }
  if (!negative && magnitude > 2147483647u) FailInteger(text);
  const auto bits = static_cast<std::uint32_t>(magnitude);
  return static_cast<Integer>(negative ? 0u - bits : bits);
}

std::string IntToStr(Integer value) {
  std::string out;
  auto magnitude = static_cast<std::uint32_t>(value);
  if (value < 0) {
    out += '-';
    magnitude = 0u - magnitude;
  }
  AppendUnsigned(out, magnitude);
  return out;
}

std::string GeneralText(bool negative, const SignificantDigits& d) {
  int count = 15;
  while (count > 1 && d.digit[count - 1] == '0') --count;
  const int e = d.exponent;

  std::string out;
  out.reserve(24);
  if (negative) out += '-';
  if (e > 15 || e < -3) {
    out += d.digit[0];
    if (count > 1) {
      out += DecimalSeparator;
      out.append(d.digit.data() + 1, static_cast<std::size_t>(count - 1));
    }
    out += 'E';
    const int shown = e - 1;
    if (shown < 0) out += '-';
    AppendUnsigned(out, static_cast<std::uint32_t>(shown < 0 ? -shown : shown));
  } else if (e >= 1) {
    const int whole = e;
    for (int i = 0; i < whole; ++i) out += i < count ? d.digit[i] : '0';
    if (count > whole) {
      out += DecimalSeparator;
      out.append(d.digit.data() + whole, static_cast<std::size_t>(count - whole));
    }
  } else {
    out += '0';
    out += DecimalSeparator;
    out.append(static_cast<std::size_t>(-e), '0');
    out.append(d.digit.data(), static_cast<std::size_t>(count));
  }
  return out;
}

std::string PowerText(bool negative, const SignificantDigits& d) {
  std::string out;
  out.reserve(23);
  out += negative ? '-' : ' ';
  out += d.digit[0];
  out += '.';
  out.append(d.digit.data() + 1, 14);
  out += 'E';
  const int shown = d.exponent - 1;
  out += shown < 0 ? '-' : '+';
  const int abs_shown = shown < 0 ? -shown : shown;
  char four[5];
  for (int i = 3, v = abs_shown; i >= 0; --i, v /= 10) four[i] = static_cast<char>('0' + v % 10);
  out.append(four, 4);
  return out;
}

ExactDecimal StrToExactDecimal(const std::string& text) {
  const std::optional<DecimalText> parts = ReadDecimalText(text, DecimalSeparator);
  if (!parts) FailFloat(text);
  DecimalSignificand s = Significand(*parts);
  if (!WithinRange(s)) FailFloat(text);
  return ExactDecimal{parts->negative, std::move(s.digits), s.scale};
}

}  // namespace orvadel
