#include "core/NumericText.h"

#include <locale.h>
#include <stdlib.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/FloatEnv.h"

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

locale_t CLocale() {
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c_locale;
}

// A correctly rounded conversion only needs the digits up to the longest
// exact decimal expansion of a point half-way between two extended values
// (about 11,500 significant digits, at the bottom of the denormals); the rest
// of a longer mantissa is folded into one sticky non-zero digit.
constexpr std::size_t kMaxSignificantDigits = 12000;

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

// The magnitude nearest to the parts' value, or nullopt when it is beyond the
// largest finite extended. Leaves no flag of the conversion behind.
std::optional<Extended> DecimalMagnitude(const DecimalText& parts) {
  DecimalSignificand s = Significand(parts);
  if (s.digits.empty()) return 0.0L;

  // 10^(magnitude - 1) <= value < 10^magnitude
  const std::int64_t magnitude = static_cast<std::int64_t>(s.digits.size()) + s.scale;
  if (magnitude > 4934) return std::nullopt;
  if (magnitude < -4952) return 0.0L;

  if (s.digits.size() > kMaxSignificantDigits) {
    s.scale += static_cast<std::int64_t>(s.digits.size() - kMaxSignificantDigits - 1);
    s.digits.resize(kMaxSignificantDigits);
    s.digits += '1';
  }
  s.digits += 'e';
  char buf[24];
  const auto end = std::to_chars(buf, buf + sizeof buf, s.scale);
  s.digits.append(buf, end.ptr);

  errno = 0;
  const Extended value = strtold_l(s.digits.c_str(), nullptr, CLocale());
  const bool overflow = std::isinf(value);
  // The conversion's own overflow and inexact flags are not the caller's.
  ClearFloatingPointFailures();
  if (overflow) return std::nullopt;
  return value;
}

// The 15 significant digits shared by FloatToStr and Str: the value's
// 18-digit form rounded ties-to-even, then cut to 15 rounding half up.
SignificantDigits Digits15(Extended magnitude) {
  char buf[64];
  // "d.ddddddddddddddddde±X": exact, locale-free, rounded to nearest-even.
  const auto result = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 17);
  const char* p = buf;
  std::array<char, 18> d18{};
  d18[0] = *p++;
  ++p;  // the point
  for (int i = 1; i < 18; ++i) d18[i] = *p++;
  ++p;  // 'e'
  int exp10 = 0;
  std::from_chars(p + (*p == '+' ? 1 : 0), result.ptr, exp10);

  SignificantDigits out{};
  for (int i = 0; i < 15; ++i) out.digit[i] = d18[i];
  out.exponent = exp10 + 1;
  if (d18[15] >= '5') {
    int i = 14;
    while (i >= 0 && out.digit[i] == '9') out.digit[i--] = '0';
    if (i >= 0) {
      ++out.digit[i];
    } else {
      out.digit[0] = '1';
      ++out.exponent;
    }
  }
  return out;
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

Extended StrToFloat(const std::string& text) {
  const std::optional<DecimalText> parts = ReadDecimalText(text, DecimalSeparator);
  if (!parts) FailFloat(text);
  const std::optional<Extended> magnitude = DecimalMagnitude(*parts);
  if (!magnitude) FailFloat(text);
  return parts->negative ? -*magnitude : *magnitude;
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

std::string FloatToStr(Extended value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return "INF";
  const Extended magnitude = std::fabs(value);
  if (magnitude < LDBL_MIN) return "0";  // zero of either sign, and every denormal
  return GeneralText(std::signbit(value), Digits15(magnitude));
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

std::string Str(Extended value) {
  if (std::isnan(value) || std::isinf(value)) {
    const char* word = std::isnan(value) ? "Nan" : (value < 0 ? "-Inf" : "+Inf");
    std::string out(23, ' ');
    const std::string w = word;
    out.replace(23 - w.size(), w.size(), w);
    return out;
  }
  const Extended magnitude = std::fabs(value);
  if (magnitude == 0) return std::signbit(value) ? "-0.00000000000000E+0000" : " 0.00000000000000E+0000";
  return PowerText(std::signbit(value), Digits15(magnitude));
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
  // The extended reading decides which texts are numbers: those it can hold.
  if (!parts || !DecimalMagnitude(*parts)) FailFloat(text);
  DecimalSignificand s = Significand(*parts);
  return ExactDecimal{parts->negative, std::move(s.digits), s.scale};
}

}  // namespace orvadel
