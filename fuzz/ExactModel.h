// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// An independent model of the results that are rounded once from the exact
// inputs: the decimal text read here into a GMP rational, the function taken
// by MPFR at a fixed precision far beyond the digits shown, twice, and the
// 15 digits read off MPFR's own decimal string of the value. Where the two
// precisions disagree, or the value lies too near a rounding boundary or an
// end of the extended range for the model to tell, it says so and the
// caller checks only the shape.
#pragma once

#include <gmpxx.h>
#include <mpfr.h>

#include <cstring>
#include <string>
#include <utility>

#include "fuzz/FuzzSupport.h"

namespace fuzz {

// The exact number a text spells that the core accepted: blanks, sign,
// digits [separator digits], [E|e [sign] digits], blanks.
inline mpq_class ExactDecimalValue(const std::string& text, char sep) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string digits;
  long fraction = 0;
  bool after_separator = false;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      digits += text[i];
      if (after_separator) ++fraction;
    } else if (text[i] == sep && !after_separator) {
      after_separator = true;
    } else {
      break;
    }
  }
  long exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponent_negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponent_negative = text[i++] == '-';
    for (; i < text.size() && IsDigit(text[i]); ++i) exponent = exponent * 10 + (text[i] - '0');
    if (exponent_negative) exponent = -exponent;
  }
  mpz_class whole(digits.empty() ? std::string("0") : digits, 10);
  if (negative) whole = -whole;
  mpz_class scale;
  const long power = exponent - fraction;
  mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(power < 0 ? -power : power));
  mpq_class value = power < 0 ? mpq_class(whole, scale) : mpq_class(whole * scale);
  value.canonicalize();
  return value;
}

class Mpfr {
 public:
  explicit Mpfr(mpfr_prec_t precision) { mpfr_init2(v, precision); }
  ~Mpfr() { mpfr_clear(v); }
  Mpfr(const Mpfr&) = delete;
  Mpfr& operator=(const Mpfr&) = delete;
  mpfr_t v;
};

enum class Verdict { kValue, kOverflow, kUnderflow, kUndecided };

struct ModelOutcome {
  Verdict verdict = Verdict::kUndecided;
  bool zero = false;  // with kValue: the value is 0
  bool negative = false;
  Digits digits{};
};

// The first 40 significant digits of a non-zero finite value and its
// decimal exponent (0.d1 d2 ... x 10^exponent).
inline std::string FortyDigits(const mpfr_t value, long& exponent) {
  char buf[64];
  mpfr_exp_t e = 0;
  mpfr_get_str(buf, &e, 10, 40, value, MPFR_RNDN);
  exponent = static_cast<long>(e);
  return std::string(buf + (buf[0] == '-' ? 1 : 0));
}

// The outcome for a value computed with a relative error far below 10^-30,
// or exactly (then a tie is a tie).
inline ModelOutcome Judge(const mpfr_t value, bool exact) {
  ModelOutcome out;
  if (mpfr_nan_p(value)) return out;
  if (mpfr_inf_p(value)) {
    out.verdict = Verdict::kOverflow;
    return out;
  }
  if (mpfr_zero_p(value)) {
    out.verdict = Verdict::kUnderflow;
    return out;
  }
  out.negative = mpfr_sgn(value) < 0;
  // The range, with a margin an inexact value's error cannot cross.
  Mpfr magnitude(mpfr_get_prec(value)), largest(128), smallest(128), near(128);
  mpfr_abs(magnitude.v, value, MPFR_RNDN);
  // (2^64 - 1) 2^16320, the largest finite extended value.
  mpfr_set_ui_2exp(largest.v, 1, 16384, MPFR_RNDN);
  mpfr_set_ui_2exp(near.v, 1, 16320, MPFR_RNDN);
  mpfr_sub(largest.v, largest.v, near.v, MPFR_RNDN);
  mpfr_set_ui_2exp(smallest.v, 1, -16445, MPFR_RNDN);
  const double margin = exact ? 0.0 : 1e-25;
  mpfr_mul_d(near.v, largest.v, 1.0 + margin, MPFR_RNDN);
  if (mpfr_cmp(magnitude.v, near.v) > 0) {
    out.verdict = Verdict::kOverflow;
    return out;
  }
  mpfr_mul_d(near.v, largest.v, 1.0 - margin, MPFR_RNDN);
  if (!exact && mpfr_cmp(magnitude.v, near.v) >= 0) return out;
  mpfr_mul_d(near.v, smallest.v, 1.0 - margin, MPFR_RNDN);
  if (mpfr_cmp(magnitude.v, near.v) < 0) {
    out.verdict = Verdict::kUnderflow;
    return out;
  }
  mpfr_mul_d(near.v, smallest.v, 1.0 + margin, MPFR_RNDN);
  if (!exact && mpfr_cmp(magnitude.v, near.v) <= 0) return out;

  long exponent = 0;
  std::string digits = FortyDigits(magnitude.v, exponent);
  const std::string beyond = digits.substr(15, 15);
  if (!exact && (beyond == "499999999999999" || beyond == "500000000000000")) return out;
  const bool up = digits[15] >= '5';
  digits.resize(15);
  if (up && IncrementDigits(digits, 14)) {
    ++exponent;
    digits.resize(15);
  }
  std::memcpy(out.digits.d, digits.data(), 15);
  out.digits.exponent = static_cast<int>(exponent);
  out.verdict = Verdict::kValue;
  return out;
}

inline bool SameOutcome(const ModelOutcome& a, const ModelOutcome& b) {
  return a.verdict == b.verdict && a.zero == b.zero && a.negative == b.negative &&
         a.digits.exponent == b.digits.exponent && std::memcmp(a.digits.d, b.digits.d, 15) == 0;
}

// op 1..6: sin, cos, tan, cot, sec, csc of a non-zero exact value.
inline ModelOutcome ModelTrigOf(int op, const mpq_class& x) {
  const long whole_bits = static_cast<long>(mpz_sizeinbase(x.get_num_mpz_t(), 2)) -
                          static_cast<long>(mpz_sizeinbase(x.get_den_mpz_t(), 2)) + 2;
  const long size_bits = static_cast<long>(mpz_sizeinbase(x.get_num_mpz_t(), 2) + mpz_sizeinbase(x.get_den_mpz_t(), 2));
  const mpfr_prec_t base = 400 + 2 * (size_bits < 3000 ? size_bits : 3000);
  ModelOutcome first;
  for (int round = 0; round < 2; ++round) {
    const mpfr_prec_t precision = base << round;
    Mpfr arg(precision + (whole_bits > 0 ? whole_bits : 0)), value(precision);
    mpfr_set_q(arg.v, x.get_mpq_t(), MPFR_RNDN);
    switch (op) {
      case 1:
        mpfr_sin(value.v, arg.v, MPFR_RNDN);
        break;
      case 2:
        mpfr_cos(value.v, arg.v, MPFR_RNDN);
        break;
      case 3:
        mpfr_tan(value.v, arg.v, MPFR_RNDN);
        break;
      case 4:
        mpfr_cot(value.v, arg.v, MPFR_RNDN);
        break;
      case 5:
        mpfr_sec(value.v, arg.v, MPFR_RNDN);
        break;
      default:
        mpfr_csc(value.v, arg.v, MPFR_RNDN);
        break;
    }
    const ModelOutcome now = Judge(value.v, false);
    if (round == 0) {
      first = now;
    } else if (!SameOutcome(first, now)) {
      return ModelOutcome{};
    }
  }
  return first;
}

inline ModelOutcome ModelPowerOf(long base, long exponent) {
  Mpfr b(64), value(256);
  mpfr_set_si(b.v, base, MPFR_RNDN);
  mpfr_clear_flags();
  const int ternary = mpfr_pow_si(value.v, b.v, exponent, MPFR_RNDN);
  return Judge(value.v, ternary == 0 && !mpfr_underflow_p() && !mpfr_overflow_p());
}

// The two roots by the textbook formula at 1,200 bits: the cancellation in
// -b + sqrt(D) costs at most the 64 bits of b*b.
inline std::pair<ModelOutcome, ModelOutcome> ModelRootsOf(long a, long b, long c) {
  const mpz_class d = mpz_class(b) * b - 4 * mpz_class(a) * c;
  Mpfr root(1200), num(1200), x1(1200), x2(1200);
  mpfr_set_z(root.v, d.get_mpz_t(), MPFR_RNDN);
  const bool exact_root = mpfr_sqrt(root.v, root.v, MPFR_RNDN) == 0;
  std::pair<ModelOutcome, ModelOutcome> out;
  for (int s : {1, -1}) {
    // -b and 2a in MPFR, exactly: as longs they overflow where long has
    // 32 bits (b or a = -2^31).
    mpfr_set_si(num.v, b, MPFR_RNDN);
    mpfr_neg(num.v, num.v, MPFR_RNDN);
    if (s > 0) {
      mpfr_add(num.v, num.v, root.v, MPFR_RNDN);
    } else {
      mpfr_sub(num.v, num.v, root.v, MPFR_RNDN);
    }
    mpfr_ptr x = s > 0 ? x1.v : x2.v;
    const int ternary = mpfr_div_si(x, num.v, a, MPFR_RNDN);
    mpfr_div_2ui(x, x, 1, MPFR_RNDN);
    const bool exact = exact_root && ternary == 0;
    ModelOutcome judged;
    if (mpfr_zero_p(x)) {
      // Only an exact root can be 0: -b + sqrt(D) cancels exactly.
      judged.verdict = Verdict::kValue;
      judged.zero = true;
    } else {
      judged = Judge(x, exact);
    }
    (s > 0 ? out.first : out.second) = judged;
  }
  return out;
}

}  // namespace fuzz
