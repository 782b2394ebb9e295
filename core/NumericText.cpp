#include "NumericText.h"

#include <locale.h>
#include <stdlib.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "FloatEnv.h"

namespace orvadel {

char DecimalSeparator = '.';

Exception::Exception(std::string message) : message_(std::move(message)) {}
const std::string& Exception::Message() const noexcept { return message_; }
const char* Exception::what() const noexcept { return message_.c_str(); }
const char* Exception::ClassName() const noexcept { return "Exception"; }

namespace {

// The message quotes the text byte for byte; it is never used as a format.
[[noreturn]] void FailInteger(const std::string& text) {
  throw EConvertError("'" + text + "' is not a valid integer value");
}

[[noreturn]] void FailFloat(const std::string& text) {
  throw EConvertError("'" + text + "' is not a valid floating point value");
}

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

// The 15 significant digits shared by FloatToStr and Str: the value's
// 18-digit form rounded ties-to-even, then cut to 15 rounding half up.
struct SignificantDigits {
  std::array<char, 15> digit;
  int exponent;  // the value is 0.d1 d2 ... d15 x 10^exponent
};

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

constexpr Extended kTwo63 = 9223372036854775808.0L;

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
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;

  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }

  // Validate first and collect the digits only then, so that rejecting a
  // long text costs one scan.
  const std::size_t whole_begin = i;
  while (i < n && DigitValue(text[i]) >= 0) ++i;
  const std::size_t whole_end = i;
  std::size_t fraction_begin = i, fraction_end = i;
  bool separator = false;
  if (i < n && text[i] == DecimalSeparator) {
    separator = true;
    fraction_begin = ++i;
    while (i < n && DigitValue(text[i]) >= 0) ++i;
    fraction_end = i;
  }
  if (whole_end == whole_begin && !separator) FailFloat(text);

  std::int64_t exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponent_negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      exponent_negative = text[i] == '-';
      ++i;
    }
    for (; i < n && exponent < 500 && DigitValue(text[i]) >= 0; ++i) exponent = exponent * 10 + DigitValue(text[i]);
    if (exponent_negative) exponent = -exponent;
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) FailFloat(text);

  // The value is digits x 10^scale, digits without leading or trailing zeros.
  std::string digits;
  std::size_t from = whole_begin;
  while (from < whole_end && text[from] == '0') ++from;
  if (from < whole_end) {
    digits.assign(text, from, whole_end - from);
    from = fraction_begin;
  } else {
    from = fraction_begin;
    while (from < fraction_end && text[from] == '0') ++from;
  }
  digits.append(text, from, fraction_end - from);
  std::int64_t scale = exponent - static_cast<std::int64_t>(fraction_end - fraction_begin);
  const std::size_t last = digits.find_last_not_of('0');
  if (last == std::string::npos) return negative ? -0.0L : 0.0L;
  scale += static_cast<std::int64_t>(digits.size() - 1 - last);
  digits.resize(last + 1);

  // 10^(magnitude - 1) <= |value| < 10^magnitude
  const std::int64_t magnitude = static_cast<std::int64_t>(digits.size()) + scale;
  if (magnitude > 4934) FailFloat(text);
  if (magnitude < -4952) return negative ? -0.0L : 0.0L;

  if (digits.size() > kMaxSignificantDigits) {
    scale += static_cast<std::int64_t>(digits.size() - kMaxSignificantDigits - 1);
    digits.resize(kMaxSignificantDigits);
    digits += '1';
  }
  digits += 'e';
  char buf[24];
  const auto end = std::to_chars(buf, buf + sizeof buf, scale);
  digits.append(buf, end.ptr);

  errno = 0;
  Extended value = strtold_l(digits.c_str(), nullptr, CLocale());
  const bool overflow = std::isinf(value);
  // The conversion's own overflow and inexact flags are not the caller's.
  ClearFloatingPointFailures();
  if (overflow) FailFloat(text);
  return negative ? -value : value;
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

  const SignificantDigits d = Digits15(magnitude);
  int count = 15;
  while (count > 1 && d.digit[count - 1] == '0') --count;
  const int e = d.exponent;

  std::string out;
  out.reserve(24);
  if (std::signbit(value)) out += '-';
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
  std::string out;
  out.reserve(23);
  out += std::signbit(value) ? '-' : ' ';
  const Extended magnitude = std::fabs(value);
  if (magnitude == 0) {
    out += "0.00000000000000E+0000";
    return out;
  }
  const SignificantDigits d = Digits15(magnitude);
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

// For magnitudes of 2^63 and more the argument can no longer be reduced
// modulo pi with the precision the calculations promise: sine and cosine are
// 0 there and the tangent has no value.
Extended Sin(Extended x) { return std::fabs(x) >= kTwo63 ? 0.0L : std::sin(x); }

Extended Cos(Extended x) { return std::fabs(x) >= kTwo63 ? 0.0L : std::cos(x); }

Extended Tan(Extended x) {
  if (!(std::fabs(x) < kTwo63)) {
    SetDefaultFloatingPointSettings();
    throw EInvalidOp(kInvalidOpMessage);
  }
  return std::tan(x);
}

Integer Round(Extended x) {
  const Extended rounded = std::nearbyint(x);  // nearest, ties to even
  if (!(rounded >= -2147483648.0L && rounded <= 2147483647.0L)) {
    SetDefaultFloatingPointSettings();
    throw EInvalidOp(kInvalidOpMessage);
  }
  return static_cast<Integer>(rounded);
}

Extended IntPower(Extended base, Integer exponent) {
  if (exponent == 0) return 1.0L;
  std::uint32_t bits = static_cast<std::uint32_t>(exponent);
  if (exponent < 0) bits = 0u - bits;
  Extended result = 1.0L;
  Extended square = base;
  for (;;) {
    if (bits & 1u) result = FMul(result, square);
    bits >>= 1;
    if (bits == 0) break;
    square = FMul(square, square);
  }
  return exponent < 0 ? FDiv(1.0L, result) : result;
}

Extended Power(Extended base, Extended exponent) {
  if (exponent == 0) return 1.0L;
  if (base == 0 && exponent > 0) return 0.0L;
  if (std::trunc(exponent) == exponent && std::fabs(exponent) <= 2147483647.0L) {
    return IntPower(base, static_cast<Integer>(exponent));
  }
  if (base < 0) {
    SetDefaultFloatingPointSettings();
    throw EInvalidOp(kInvalidOpMessage);
  }
  if (base == 0) {
    SetDefaultFloatingPointSettings();
    throw EZeroDivide(kZeroDivideMessage);
  }
  const Extended product = FMul(exponent, std::log(base));
  ClearFloatingPointFailures();
  const Extended result = Materialize(std::exp(Materialize(product)));
  if (std::isinf(result)) {
    SetDefaultFloatingPointSettings();
    throw EOverflow(kOverflowMessage);
  }
  RaiseFloatingPointFailures();
  return result;
}

}  // namespace orvadel
