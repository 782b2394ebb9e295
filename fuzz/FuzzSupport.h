// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Shared checks of the fuzz targets: the exact shapes of the core's texts,
// the layouts of rounded digits, and the failures the core raises.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <typeinfo>

#include "core/NumericText.h"

namespace fuzz {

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

// The general result format of at most 15 significant digits:
//   "0" | -? positional | -? d[sep digits]E-?exponent
inline bool IsGeneralShape(std::string_view t, char sep) {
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

// The power format: exactly 23 characters, "s" "d" "." 14 digits "E" sign 4 digits.
inline bool IsPowerShape(std::string_view t) {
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

// ---- layouts ---------------------------------------------------------------

// 15 significant digits: value = 0.d1...d15 x 10^exponent.
struct Digits {
  char d[15];
  int exponent;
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

}  // namespace fuzz
