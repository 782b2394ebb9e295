// Shared checks of the fuzz targets: the exact shapes of the core's texts,
// reference writers built from the exact decimal expansion of a binary value,
// and the floating-point state every operation must leave behind.
#pragma once

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <typeinfo>

#include <gmp.h>

#include "core/FloatEnv.h"
#include "core/NumericText.h"

namespace fuzz {

using orvadel::Extended;
using orvadel::Integer;

// Printable form of a text for the crash report: the fuzzer's texts hold any byte.
inline std::string Printable(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    if (c >= 32 && c < 127 && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  if (out.size() > 600) out = out.substr(0, 600) + "...";
  return out;
}

[[noreturn]] inline void Violation(const char* what, std::string_view detail = {}) {
  std::fprintf(stderr, "\n*** invariant violated: %s\n*** %s\n", what, Printable(detail).c_str());
  std::fflush(stderr);
  std::abort();
}

inline void Expect(bool condition, const char* what, std::string_view detail = {}) {
  if (!condition) Violation(what, detail);
}

// ---- floating-point state -------------------------------------------------

struct FloatState {
  std::uint16_t control;
  std::uint32_t mxcsr;
  bool operator==(const FloatState&) const = default;
};

inline FloatState CurrentFloatState() {
  FloatState s{};
  asm volatile("fnstcw %0" : "=m"(s.control));
  asm volatile("stmxcsr %0" : "=m"(s.mxcsr));
  s.mxcsr &= ~0x3Fu;  // the sticky flags are checked on their own
  return s;
}

// The settings the calculations run under, taken once from the core itself.
inline const FloatState& DefaultFloatState() {
  static const FloatState state = [] {
    orvadel::SetDefaultFloatingPointSettings();
    return CurrentFloatState();
  }();
  return state;
}

// Called before each operation: a clean start, whatever the last input left.
inline void ResetFloatingPoint() { orvadel::SetDefaultFloatingPointSettings(); }

// Whatever the outcome, the next calculation must start from the default
// settings with none of the reported conditions left pending.
inline void ExpectCleanFloatState(std::string_view context) {
  Expect(CurrentFloatState() == DefaultFloatState(), "floating-point settings changed by the operation", context);
  Expect(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) == 0,
         "a floating-point failure flag is left pending after the operation", context);
}

// ---- failures ---------------------------------------------------------------

enum class Failure { kConvert, kZeroDivide, kInvalidOp, kOverflow, kUnderflow, kIntOverflow, kRangeError, kOther };

// Classifies a failure by its dynamic class and checks that its name, its
// message and what() agree with that class.
inline Failure Classify(const orvadel::Exception& e, std::string_view context) {
  // what() is a C string: a message quoting a NUL byte ends there.
  Expect(std::strcmp(e.what(), e.Message().c_str()) == 0, "what() differs from Message()", context);
  const std::string_view name = e.ClassName();
  const std::type_info& type = typeid(e);
  auto fixed = [&](const char* message, const char* class_name, Failure kind) {
    Expect(name == class_name, "ClassName() does not match the failure's class", std::string(name));
    Expect(e.Message() == message, "a failure carries the wrong message", e.Message());
    return kind;
  };
  if (type == typeid(orvadel::EConvertError)) {
    Expect(name == "EConvertError", "ClassName() does not match EConvertError", std::string(name));
    return Failure::kConvert;
  }
  if (type == typeid(orvadel::EZeroDivide))
    return fixed(orvadel::kZeroDivideMessage, "EZeroDivide", Failure::kZeroDivide);
  if (type == typeid(orvadel::EInvalidOp)) return fixed(orvadel::kInvalidOpMessage, "EInvalidOp", Failure::kInvalidOp);
  if (type == typeid(orvadel::EOverflow)) return fixed(orvadel::kOverflowMessage, "EOverflow", Failure::kOverflow);
  if (type == typeid(orvadel::EUnderflow)) return fixed(orvadel::kUnderflowMessage, "EUnderflow", Failure::kUnderflow);
  if (type == typeid(orvadel::EIntOverflow)) {
    return fixed(orvadel::kIntOverflowMessage, "EIntOverflow", Failure::kIntOverflow);
  }
  if (type == typeid(orvadel::ERangeError))
    return fixed(orvadel::kRangeErrorMessage, "ERangeError", Failure::kRangeError);
  return Failure::kOther;
}

inline std::string IntegerMessage(const std::string& text) { return "'" + text + "' is not a valid integer value"; }
inline std::string FloatMessage(const std::string& text) {
  return "'" + text + "' is not a valid floating point value";
}

// ---- shapes -----------------------------------------------------------------

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// IntToStr: "0", or an optional minus and digits without a leading zero,
// reading as a 32-bit value.
inline bool IsIntToStrShape(std::string_view t) {
  if (t == "0") return true;
  if (!t.empty() && t[0] == '-') t.remove_prefix(1);
  if (t.empty() || t.size() > 10 || t[0] == '0') return false;
  for (char c : t)
    if (!IsDigit(c)) return false;
  return true;
}

// FloatToStr, general format of at most 15 significant digits:
//   "0" | -? positional | -? d[sep digits]E-?exponent
inline bool IsFloatToStrShape(std::string_view t, char sep) {
  if (t == "0") return true;
  if (!t.empty() && t[0] == '-') t.remove_prefix(1);
  if (t.empty()) return false;
  const std::size_t e = t.find('E');
  if (e != std::string_view::npos) {
    std::string_view mantissa = t.substr(0, e), exponent = t.substr(e + 1);
    if (mantissa.empty() || !IsDigit(mantissa[0]) || mantissa[0] == '0') return false;
    if (mantissa.size() > 1) {
      if (mantissa.size() < 3 || mantissa[1] != sep || mantissa.size() > 16 || mantissa.back() == '0') return false;
      for (char c : mantissa.substr(2))
        if (!IsDigit(c)) return false;
    }
    bool negative = false;
    if (!exponent.empty() && exponent[0] == '-') {
      negative = true;
      exponent.remove_prefix(1);
    }
    if (exponent.empty() || exponent.size() > 4 || exponent[0] == '0') return false;
    int value = 0;
    for (char c : exponent) {
      if (!IsDigit(c)) return false;
      value = value * 10 + (c - '0');
    }
    // The scientific form is used only outside the positional range; the
    // results rounded from exact values show denormals too, down to 2^-16445.
    return negative ? (value >= 5 && value <= 4951) : (value >= 15 && value <= 4932);
  }
  const std::size_t s = t.find(sep);
  std::string_view whole = t.substr(0, s);
  std::string_view fraction = s == std::string_view::npos ? std::string_view{} : t.substr(s + 1);
  if (whole.empty()) return false;
  for (char c : whole)
    if (!IsDigit(c)) return false;
  for (char c : fraction)
    if (!IsDigit(c)) return false;
  if (s != std::string_view::npos && (fraction.empty() || fraction.back() == '0')) return false;
  if (whole == "0") {
    // 0.000ddd: at most three zeros before the first significant digit.
    const std::size_t first = fraction.find_first_not_of('0');
    return first != std::string_view::npos && first <= 3 && fraction.size() - first <= 15;
  }
  return whole[0] != '0' && whole.size() + fraction.size() <= 15;
}

// Str: exactly 23 characters, "s" "d" "." 14 digits "E" sign 4 digits.
inline bool IsStrShape(std::string_view t) {
  if (t.size() != 23) return false;
  if (t[0] != ' ' && t[0] != '-') return false;
  if (!IsDigit(t[1]) || t[2] != '.') return false;
  for (int i = 3; i < 17; ++i)
    if (!IsDigit(t[i])) return false;
  if (t[17] != 'E' || (t[18] != '+' && t[18] != '-')) return false;
  for (int i = 19; i < 23; ++i)
    if (!IsDigit(t[i])) return false;
  const bool zero = t.substr(1, 16) == "0.00000000000000";
  if (zero) return t.substr(17) == "E+0000";
  if (t[1] == '0') return false;  // the first digit is the first significant one
  const int exponent = std::atoi(std::string(t.substr(19)).c_str());
  return t[18] == '+' ? exponent <= 4932 : (exponent >= 1 && exponent <= 4951);
}

// ---- reference writers -----------------------------------------------------

// The 15 significant digits of a finite non-zero magnitude, from its exact
// decimal expansion: the binary value m x 2^e is written out in full with
// GMP (m 2^e, or m 5^-e shifted e places), rounded on the digit string to 18
// digits ties to even, then to 15 half up.
struct Digits {
  char d[15];
  int exponent;  // value = 0.d1...d15 x 10^exponent
};

// Adds one unit at position `last` of the digit string, carrying to the
// left; true when the carry ran out of the first digit (all nines).
inline bool IncrementDigits(std::string& digits, std::size_t last) {
  for (std::size_t i = last + 1; i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

inline Digits ReferenceDigits(Extended magnitude) {
  int binary_exponent = 0;
  const Extended fraction = std::frexp(magnitude, &binary_exponent);  // in [0.5, 1)
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  binary_exponent -= 64;
  mpz_t n;
  mpz_init(n);
  mpz_import(n, 1, 1, sizeof significand, 0, 0, &significand);
  long decimal_point = 0;  // the value is 0.<digits> x 10^decimal_point
  if (binary_exponent >= 0) {
    mpz_mul_2exp(n, n, static_cast<mp_bitcnt_t>(binary_exponent));
  } else {
    mpz_t five;
    mpz_init(five);
    mpz_ui_pow_ui(five, 5, static_cast<unsigned long>(-binary_exponent));
    mpz_mul(n, n, five);
    mpz_clear(five);
    decimal_point = binary_exponent;
  }
  std::string digits(mpz_sizeinbase(n, 10) + 2, '\0');
  mpz_get_str(digits.data(), 10, n);
  mpz_clear(n);
  digits.resize(std::strlen(digits.c_str()));
  decimal_point += static_cast<long>(digits.size());

  // 18 digits, ties to even.
  if (digits.size() < 19) digits.append(19 - digits.size(), '0');
  const std::string rest = digits.substr(18);
  digits.resize(18);
  const bool above_half = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
  const bool tie = rest[0] == '5' && !above_half;
  if (above_half || (tie && (digits[17] - '0') % 2 == 1)) {
    if (IncrementDigits(digits, 17)) ++decimal_point;
  }
  // 15 digits, half up.
  const bool up = digits[15] >= '5';
  digits.resize(15);
  if (up && IncrementDigits(digits, 14)) ++decimal_point;

  Digits out{};
  std::memcpy(out.d, digits.data(), 15);
  out.exponent = static_cast<int>(decimal_point);
  return out;
}

// The general format's layout of digits already rounded.
inline std::string ReferenceGeneralLayout(bool negative, const Digits& d, char sep) {
  int count = 15;
  while (count > 1 && d.d[count - 1] == '0') --count;
  std::string out = negative ? "-" : "";
  const int e = d.exponent;
  if (e > 15 || e < -3) {
    out += d.d[0];
    if (count > 1) out += sep + std::string(d.d + 1, count - 1);
    out += 'E' + std::to_string(e - 1);
  } else if (e >= 1) {
    out += std::string(d.d, std::min(count, e)) + std::string(count < e ? e - count : 0, '0');
    if (count > e) out += sep + std::string(d.d + e, count - e);
  } else {
    out += std::string("0") + sep + std::string(-e, '0') + std::string(d.d, count);
  }
  return out;
}

// The power format's layout of digits already rounded.
inline std::string ReferencePowerLayout(bool negative, const Digits& d) {
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%04d", d.exponent - 1 < 0 ? '-' : '+', std::abs(d.exponent - 1));
  return (negative ? "-" : " ") + std::string(1, d.d[0]) + "." + std::string(d.d + 1, 14) + tail;
}

inline std::string ReferenceFloatToStr(Extended v, char sep) {
  const Extended m = std::fabs(v);
  if (m < LDBL_MIN) return "0";
  return ReferenceGeneralLayout(std::signbit(v), ReferenceDigits(m), sep);
}

inline std::string ReferenceStr(Extended v) {
  const Extended m = std::fabs(v);
  if (m == 0) return std::string(std::signbit(v) ? "-" : " ") + "0.00000000000000E+0000";
  return ReferencePowerLayout(std::signbit(v), ReferenceDigits(m));
}

// One unit in the 15th significant digit of v (v finite, non-zero).
inline Extended UnitIn15th(Extended v) {
  const Extended m = std::fabs(v);
  int e = static_cast<int>(std::floor(std::log10(m)));
  while (e > -4960 && std::pow(10.0L, static_cast<Extended>(e)) > m) --e;
  while (e < 4940 && std::pow(10.0L, static_cast<Extended>(e + 1)) <= m) ++e;
  return std::pow(10.0L, static_cast<Extended>(e - 14));
}

// Reads a written text back and checks it lies within one unit in the 15th
// significant digit of the value it was written from.
inline void ExpectReadsBackClose(const std::string& text, Extended value, char sep, const char* what) {
  const char saved = orvadel::DecimalSeparator;
  orvadel::DecimalSeparator = sep;
  Extended back = 0;
  try {
    back = orvadel::StrToFloat(text);
  } catch (const orvadel::Exception& e) {
    Violation(what, "written text does not read back: " + text + " -> " + e.Message());
  }
  orvadel::DecimalSeparator = saved;
  ResetFloatingPoint();
  if (value == 0 || std::fabs(value) < LDBL_MIN) {
    Expect(std::fabs(back) <= std::fabs(value) + LDBL_MIN, what, "zero or denormal read back wrong: " + text);
    return;
  }
  const Extended tolerance = UnitIn15th(value) + 2 * LDBL_TRUE_MIN;
  if (!(std::fabs(back - value) <= tolerance)) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "value %.21Lg written as \"%s\" reads back as %.21Lg", value, text.c_str(), back);
    Violation(what, buf);
  }
}

}  // namespace fuzz
