// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "core/ExactReal.h"

#include <gmpxx.h>
#include <mpfr.h>

#include <charconv>
#include <cstdint>

#include "core/ExtendedRange.h"
#include "core/NumericText.h"
#include "core/RoomCheck.h"

namespace orvadel {
namespace {

long BitLength(const mpz_class& value) { return static_cast<long>(mpz_sizeinbase(value.get_mpz_t(), 2)); }

mpz_class PowerOfTen(long k) {
  mpz_class out;
  mpz_ui_pow_ui(out.get_mpz_t(), 10, static_cast<unsigned long>(k));
  return out;
}

// num / den > 0 rounded to 15 significant digits, ties away from zero.
SignificantDigits RoundRatio(const mpz_class& num, const mpz_class& den) {
  static const mpz_class lower = PowerOfTen(14), upper = PowerOfTen(15);
  // num / den lies in [2^(bits-1), 2^(bits+1)); 0.30103 is log10(2) to the
  // precision the first guess of the decimal exponent needs.
  const long bits = BitLength(num) - BitLength(den);
  const long scaled = bits * 30103;
  long exponent = (scaled >= 0 ? scaled / 100000 : -((-scaled + 99999) / 100000)) + 1;
  mpz_class n, d, q, r;
  for (;;) {
    const long k = 15 - exponent;
    if (k >= 0) {
      n = num * PowerOfTen(k);
      d = den;
    } else {
      n = num;
      d = den * PowerOfTen(-k);
    }
    mpz_fdiv_qr(q.get_mpz_t(), r.get_mpz_t(), n.get_mpz_t(), d.get_mpz_t());
    if (q >= upper) {
      ++exponent;
    } else if (q < lower) {
      --exponent;
    } else {
      break;
    }
  }
  if (2 * r >= d) {
    ++q;
    if (q == upper) {
      q = lower;
      ++exponent;
    }
  }
  SignificantDigits out{};
  const std::string text = q.get_str();
  for (int i = 0; i < 15; ++i) out.digit[static_cast<std::size_t>(i)] = text[static_cast<std::size_t>(i)];
  out.exponent = static_cast<int>(exponent);
  return out;
}

bool SameDigits(const SignificantDigits& a, const SignificantDigits& b) {
  return a.exponent == b.exponent && a.digit == b.digit;
}

[[noreturn]] void FailOverflow() { throw EOverflow(kOverflowMessage); }

[[noreturn]] void FailUnderflow() { throw EUnderflow(kUnderflowMessage); }

// A precision loop past its ceiling is stuck on a fault of its own.
[[noreturn]] void FailUndecided() { throw EInvalidOp(kInvalidOpMessage); }

class Real {
 public:
  explicit Real(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
  ~Real() { mpfr_clear(value_); }
  Real(const Real&) = delete;
  Real& operator=(const Real&) = delete;
  operator mpfr_ptr() { return value_; }
  operator mpfr_srcptr() const { return value_; }

 private:
  mpfr_t value_;
};

// Holds the true value between lo and hi.
struct Interval {
  explicit Interval(mpfr_prec_t precision) : lo(precision), hi(precision) {}
  Real lo, hi;
};

int Sign(mpfr_srcptr value) { return mpfr_sgn(value); }

bool HoldsZero(const Interval& x) { return Sign(x.lo) <= 0 && Sign(x.hi) >= 0; }

// |v| < 2^exponent for every v of the interval.
bool Below(const Interval& x, long exponent) {
  const auto small = [exponent](mpfr_srcptr v) { return mpfr_zero_p(v) || mpfr_get_exp(v) <= exponent; };
  return small(x.lo) && small(x.hi);
}

// |v| >= 2^exponent for every v of the interval.
bool AtLeast(const Interval& x, long exponent) {
  if (HoldsZero(x)) return false;
  return mpfr_get_exp(Sign(x.hi) < 0 ? x.hi : x.lo) - 1 >= exponent;
}

// An upper bound of one unit in the last place of a non-zero value.
void Ulp(mpfr_ptr out, mpfr_srcptr value) {
  mpfr_set_ui_2exp(out, 1, mpfr_get_exp(value) - mpfr_get_prec(value), MPFR_RNDU);
}

// f(x) for an f with |f'| <= 1, from f(near) rounded to nearest and
// |x - near| <= distance: f(x) lies within one ulp of f(near) plus distance.
void Enclose(Interval& out, mpfr_srcptr f_near, mpfr_srcptr distance) {
  Real spread(mpfr_get_prec(f_near));
  if (mpfr_zero_p(f_near)) {
    mpfr_set_zero(spread, 1);
  } else {
    Ulp(spread, f_near);
  }
  mpfr_add(spread, spread, distance, MPFR_RNDU);
  mpfr_sub(out.lo, f_near, spread, MPFR_RNDD);
  mpfr_add(out.hi, f_near, spread, MPFR_RNDU);
}

// num / den for a den that keeps one sign; false when it does not.
bool Divide(Interval& out, const Interval& num, const Interval& den) {
  if (HoldsZero(den)) return false;
  Real t(mpfr_get_prec(out.lo));
  mpfr_div(out.lo, num.lo, den.lo, MPFR_RNDD);
  mpfr_div(out.hi, num.lo, den.lo, MPFR_RNDU);
  const mpfr_srcptr corners[3][2] = {{num.lo, den.hi}, {num.hi, den.lo}, {num.hi, den.hi}};
  for (const auto& [n, d] : corners) {
    mpfr_div(t, n, d, MPFR_RNDD);
    mpfr_min(out.lo, out.lo, t, MPFR_RNDD);
    mpfr_div(t, n, d, MPFR_RNDU);
    mpfr_max(out.hi, out.hi, t, MPFR_RNDU);
  }
  return true;
}

bool Reciprocal(Interval& out, const Interval& den) {
  if (HoldsZero(den)) return false;
  mpfr_ui_div(out.lo, 1, den.hi, MPFR_RNDD);
  mpfr_ui_div(out.hi, 1, den.lo, MPFR_RNDU);
  return true;
}

void ToRatio(mpfr_srcptr value, mpz_class& num, mpz_class& den) {
  const mpfr_exp_t exponent = mpfr_get_z_2exp(num.get_mpz_t(), value);
  num = abs(num);
  den = 1;
  if (exponent >= 0) {
    num <<= static_cast<mp_bitcnt_t>(exponent);
  } else {
    den <<= static_cast<mp_bitcnt_t>(-exponent);
  }
}

// The digits shown for every value of the interval, when they are the same;
// a failure when the whole interval lies beyond the extended range.
std::optional<SignificantDigits> Decide(const Interval& x, bool& negative) {
  if (HoldsZero(x)) return std::nullopt;
  negative = Sign(x.hi) < 0;
  const mpfr_srcptr small = negative ? x.hi : x.lo;
  const mpfr_srcptr large = negative ? x.lo : x.hi;
  // |v| < 2^e for the exponent e of v, and |v| >= 2^(e-1).
  if (mpfr_get_exp(large) <= kSmallestExtendedExponent) FailUnderflow();
  if (mpfr_get_exp(small) <= kSmallestExtendedExponent) return std::nullopt;
  if (mpfr_get_exp(small) > kExtendedExponentLimit) FailOverflow();
  mpz_class num, den;
  if (mpfr_get_exp(large) > kExtendedExponentLimit - 1) {
    ToRatio(small, num, den);
    const bool small_above = num > LargestExtended() * den;
    ToRatio(large, num, den);
    const bool large_above = num > LargestExtended() * den;
    if (small_above) FailOverflow();
    if (large_above) return std::nullopt;
  }
  ToRatio(small, num, den);
  const SignificantDigits low = RoundRatio(num, den);
  ToRatio(large, num, den);
  const SignificantDigits high = RoundRatio(num, den);
  if (!SameDigits(low, high)) return std::nullopt;
  return low;
}

std::string DecimalLiteral(const ExactDecimal& value) {
  std::string out = value.negative ? "-" : "";
  out += value.digits;
  out += 'e';
  char buf[24];
  const auto end = std::to_chars(buf, buf + sizeof buf, value.scale);
  out.append(buf, end.ptr);
  return out;
}

// Values at 0, where every function is exact.
std::optional<std::string> TrigAtZero(TrigFunction function) {
  switch (function) {
    case TrigFunction::kSin:
    case TrigFunction::kTan:
      return "0";
    case TrigFunction::kCos:
    case TrigFunction::kSec:
      return "1";
    case TrigFunction::kCot:
    case TrigFunction::kCsc:
      break;
  }
  return std::nullopt;
}

// One round of the calculation at `precision` bits after the point of the
// argument; nothing when that precision does not decide the digits.
std::optional<std::string> TrigAtPrecision(TrigFunction function, const std::string& literal, long whole_bits,
                                           mpfr_prec_t precision) {
  // The argument to `precision` bits below its units, whatever its size, so
  // that the reduction modulo pi keeps them.
  Real x(precision + whole_bits);
  mpfr_strtofr(x, literal.c_str(), nullptr, 10, MPFR_RNDN);
  Real distance(32);
  Ulp(distance, x);

  Real near_sin(precision), near_cos(precision);
  Interval sine(precision), cosine(precision), result(precision);
  const bool needs_sin = function != TrigFunction::kCos && function != TrigFunction::kSec;
  const bool needs_cos = function != TrigFunction::kSin && function != TrigFunction::kCsc;
  if (needs_sin && needs_cos) {
    mpfr_sin_cos(near_sin, near_cos, x, MPFR_RNDN);
  } else if (needs_sin) {
    mpfr_sin(near_sin, x, MPFR_RNDN);
  } else {
    mpfr_cos(near_cos, x, MPFR_RNDN);
  }
  if (needs_sin) Enclose(sine, near_sin, distance);
  if (needs_cos) Enclose(cosine, near_cos, distance);

  // At a non-zero decimal neither sin nor cos is 0. A divisor enclosed
  // closer to 0 than the extended range allows therefore decides the
  // overflow while its sign is still open, and a result enclosed within
  // the smallest extended value decides the underflow: no precision would
  // change either answer.
  switch (function) {
    case TrigFunction::kTan:
      if (Below(cosine, -kExtendedExponentLimit - 1) && AtLeast(sine, -1)) FailOverflow();
      break;
    case TrigFunction::kCot:
      if (Below(sine, -kExtendedExponentLimit - 1) && AtLeast(cosine, -1)) FailOverflow();
      break;
    case TrigFunction::kSec:
      if (Below(cosine, -kExtendedExponentLimit)) FailOverflow();
      break;
    case TrigFunction::kCsc:
      if (Below(sine, -kExtendedExponentLimit)) FailOverflow();
      break;
    case TrigFunction::kSin:
    case TrigFunction::kCos:
      break;
  }

  bool defined = true;
  switch (function) {
    case TrigFunction::kSin:
      mpfr_set(result.lo, sine.lo, MPFR_RNDD);
      mpfr_set(result.hi, sine.hi, MPFR_RNDU);
      break;
    case TrigFunction::kCos:
      mpfr_set(result.lo, cosine.lo, MPFR_RNDD);
      mpfr_set(result.hi, cosine.hi, MPFR_RNDU);
      break;
    case TrigFunction::kTan:
      defined = Divide(result, sine, cosine);
      break;
    case TrigFunction::kCot:
      defined = Divide(result, cosine, sine);
      break;
    case TrigFunction::kSec:
      defined = Reciprocal(result, cosine);
      break;
    case TrigFunction::kCsc:
      defined = Reciprocal(result, sine);
      break;
  }
  if (!defined) return std::nullopt;
  if (Below(result, kSmallestExtendedExponent)) FailUnderflow();
  bool negative = false;
  const std::optional<SignificantDigits> digits = Decide(result, negative);
  if (!digits) return std::nullopt;
  return GeneralText(negative, *digits);
}

// Bits for d decimal digits: d log2(10), rounded up.
long DigitBits(std::int64_t digits) { return static_cast<long>((digits * 33220 + 9999) / 10000 + 1); }

}  // namespace

// Ziv's strategy: the true value is enclosed in an interval at some working
// precision, which doubles until every value of the interval shows the same
// digits. The values of these functions at a non-zero rational argument are
// transcendental, so they never fall on a rounding boundary and the loop
// ends; the precision it needs grows with how close the value comes to one.
// The argument is a fraction of B bits (numerator and denominator); as pi's
// irrationality measure is below 7.2, it lies about 2^(-7.2 B) or farther
// from every multiple of pi/2, and the digits are decided some dozens of bits
// beyond that. The ceiling of 16 B + 4096 bits is past all of it.
std::optional<std::string> ExactTrigText(TrigFunction function, const std::string& text) {
  const ExactDecimal value = StrToExactDecimal(text);
  if (value.digits.empty()) return TrigAtZero(function);
  // |x| < 10^decimal_exponent <= 2^whole_bits.
  const std::int64_t decimal_exponent = static_cast<std::int64_t>(value.digits.size()) + value.scale;
  const long whole_bits = decimal_exponent > 0 ? DigitBits(decimal_exponent) : 0;
  const long argument_bits =
      DigitBits(static_cast<std::int64_t>(value.digits.size()) + (value.scale < 0 ? -value.scale : 0)) + whole_bits;
  const mpfr_prec_t ceiling = 16 * static_cast<mpfr_prec_t>(argument_bits) + 4096;
  const std::string literal = DecimalLiteral(value);
  for (mpfr_prec_t precision = 96;; precision *= 2) {
    if (precision > ceiling) FailUndecided();
    // A dozen numbers of the argument's precision, and MPFR's own work on them.
    RequireRoom(PeakBytesForNumbers(4 * static_cast<std::uint64_t>(precision + whole_bits)));
    if (std::optional<std::string> text_out = TrigAtPrecision(function, literal, whole_bits, precision)) {
      return text_out;
    }
  }
}

std::optional<std::string> ExactPowerText(Integer base, Integer exponent) {
  if (base == 0) {
    if (exponent <= 0) return std::nullopt;
    return " 0.00000000000000E+0000";
  }
  const bool negative = base < 0 && (exponent & 1) != 0;
  const std::uint32_t magnitude = base < 0 ? 0u - static_cast<std::uint32_t>(base) : static_cast<std::uint32_t>(base);
  const std::uint64_t count = exponent < 0 ? 0u - static_cast<std::uint64_t>(static_cast<std::int64_t>(exponent))
                                           : static_cast<std::uint64_t>(exponent);
  if (magnitude == 1 || exponent == 0) return PowerText(negative, RoundRatio(1, 1));

  // 2^(length-1) <= magnitude < 2^length, so the power has more than
  // (length-1) count bits: far beyond the range it needs no computing.
  const mpz_class big_magnitude = static_cast<unsigned long>(magnitude);
  const std::uint64_t length = static_cast<std::uint64_t>(BitLength(big_magnitude));
  if (exponent > 0 && (length - 1) * count >= static_cast<std::uint64_t>(kExtendedExponentLimit)) FailOverflow();
  if (exponent < 0 && (length - 1) * count > static_cast<std::uint64_t>(-kSmallestExtendedExponent)) FailUnderflow();

  // The power, and 10^4966 beside a reciprocal to write it.
  RequireRoom(PeakBytesForNumbers(length * count + 16500));
  mpz_class power;
  mpz_pow_ui(power.get_mpz_t(), big_magnitude.get_mpz_t(), static_cast<unsigned long>(count));
  if (exponent > 0) {
    if (power > LargestExtended()) FailOverflow();
    return PowerText(negative, RoundRatio(power, 1));
  }
  if (power > mpz_class(1) << static_cast<mp_bitcnt_t>(-kSmallestExtendedExponent)) FailUnderflow();
  return PowerText(negative, RoundRatio(1, power));
}

// The stable form of the roots: q = -(b + sgn(b) sqrt(D)) / 2 adds two terms
// of one sign, and the roots are q/a and c/q. With W = |b| + sqrt(D) and s
// the sign of b (+ for 0), q/a = -s W / (2a) and c/q = -2 s c / W. sqrt(D) is
// enclosed between two fractions with `fraction` bits, which double until
// both ends of each root show the same digits; a perfect square is exact.
// An irrational root of whole coefficients of 32 bits lies farther than about
// 2^-240 from every boundary between the 15-digit decimals it can be shown
// as (Liouville's bound for a quadratic irrational), so 4096 fraction bits
// are far past what any root needs.
std::optional<std::pair<std::string, std::string>> ExactRootTexts(Integer a, Integer b, Integer c) {
  const mpz_class big_a = a, big_b = b, big_c = c;
  const mpz_class discriminant = big_b * big_b - 4 * big_a * big_c;
  if (discriminant < 0) return std::nullopt;
  if (b == 0 && c == 0) return std::pair<std::string, std::string>{"0", "0"};

  const bool b_negative = b < 0;
  const bool by_a_negative = b_negative == (a < 0);
  const bool by_c_negative = b_negative == (c < 0);
  const mpz_class abs_a = abs(big_a), abs_b = abs(big_b), abs_c = abs(big_c);
  for (mp_bitcnt_t fraction = 128;; fraction *= 2) {
    if (fraction > 4096) FailUndecided();
    mpz_class root_low;
    const mpz_class scaled = discriminant << (2 * fraction);
    mpz_sqrt(root_low.get_mpz_t(), scaled.get_mpz_t());
    const bool exact = root_low * root_low == scaled;
    // W between w_low / 2^fraction and w_high / 2^fraction.
    const mpz_class w_low = (abs_b << fraction) + root_low;
    const mpz_class w_high = exact ? w_low : w_low + 1;
    const mpz_class two_a = abs_a << (fraction + 1);
    const SignificantDigits by_a_low = RoundRatio(w_low, two_a);
    if (!SameDigits(by_a_low, RoundRatio(w_high, two_a))) continue;
    std::string by_c_text = "0";
    if (c != 0) {
      const mpz_class two_c = abs_c << (fraction + 1);
      const SignificantDigits by_c_low = RoundRatio(two_c, w_high);
      if (!SameDigits(by_c_low, RoundRatio(two_c, w_low))) continue;
      by_c_text = GeneralText(by_c_negative, by_c_low);
    }
    std::string by_a_text = GeneralText(by_a_negative, by_a_low);
    // q/a is (-b - sqrt(D)) / (2a) when b >= 0 and (-b + sqrt(D)) / (2a) when b < 0.
    if (b_negative) return std::pair{std::move(by_a_text), std::move(by_c_text)};
    return std::pair{std::move(by_c_text), std::move(by_a_text)};
  }
}

}  // namespace orvadel
