// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "core/Kavrel.h"

#include <mpfr.h>

#include <algorithm>
#include <cstdint>

#include "core/NumericText.h"
#include "core/RoomCheck.h"

namespace orvadel {
namespace {

[[noreturn]] void RefuseTooLong() { throw EIntOverflow(kIntOverflowMessage); }

// Whether a result can have more than kMaxResultDigits digits, judged from
// an estimate of its decimal logarithm before anything is computed. The
// value has more digits exactly when it is 10^kMaxResultDigits or more.
enum class Size { kWithin, kBeyond, kUncertain };

// The decimal logarithm of a result, to 64 bits: for the arguments an
// Integer allows, good to far better than 2^-kUncertaintyBits, the distance
// from the limit within which the size is settled on the computed number.
class Log10Estimate {
 public:
  Log10Estimate() {
    mpfr_init2(value_, 64);
    mpfr_set_zero(value_, 1);
  }
  ~Log10Estimate() { mpfr_clear(value_); }
  Log10Estimate(const Log10Estimate&) = delete;
  Log10Estimate& operator=(const Log10Estimate&) = delete;

  // Adds sign x ln(n!), ln(n!) being ln Gamma(n + 1); n + 1 is exact in 64 bits.
  void AddLnFactorial(long n, int sign) {
    mpfr_t term;
    mpfr_init2(term, 64);
    mpfr_set_si(term, n, MPFR_RNDN);
    mpfr_add_ui(term, term, 1, MPFR_RNDN);
    mpfr_lngamma(term, term, MPFR_RNDN);
    if (sign < 0) mpfr_neg(term, term, MPFR_RNDN);
    mpfr_add(value_, value_, term, MPFR_RNDN);
    mpfr_clear(term);
  }

  Size Judge() {
    constexpr int kUncertaintyBits = 10;
    mpfr_t ln10;
    mpfr_init2(ln10, 64);
    mpfr_set_ui(ln10, 10, MPFR_RNDN);
    mpfr_log(ln10, ln10, MPFR_RNDN);
    mpfr_div(value_, value_, ln10, MPFR_RNDN);
    mpfr_clear(ln10);
    // In units of 2^-kUncertaintyBits.
    mpfr_mul_2si(value_, value_, kUncertaintyBits, MPFR_RNDN);
    const long limit = kMaxResultDigits << kUncertaintyBits;
    if (mpfr_cmp_si(value_, limit - 1) < 0) return Size::kWithin;
    if (mpfr_cmp_si(value_, limit + 1) >= 0) return Size::kBeyond;
    return Size::kUncertain;
  }

 private:
  mpfr_t value_;
};

std::uint64_t BitLength(unsigned long value) {
  std::uint64_t bits = 0;
  for (; value != 0; value >>= 1) ++bits;
  return bits;
}

BigInteger PowerOfTen(long exponent) {
  BigInteger power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(exponent));
  return power;
}

void RefuseWhenTooLong(const BigInteger& value) {
  if (value >= PowerOfTen(kMaxResultDigits)) RefuseTooLong();
}

// Writes a magnitude of more than kMaxFullDigits digits; `digits` is its digit
// count or one more (what mpz_sizeinbase answers).
std::string ScientificText(const BigInteger& magnitude, long digits, bool negative) {
  constexpr long kKept = 15;
  BigInteger unit = PowerOfTen(digits - kKept);  // one in the 15th digit
  BigInteger kept, rest;
  mpz_tdiv_qr(kept.get_mpz_t(), rest.get_mpz_t(), magnitude.get_mpz_t(), unit.get_mpz_t());
  const BigInteger smallest_kept = PowerOfTen(kKept - 1);
  if (kept < smallest_kept) {
    // One digit fewer than estimated: take one more digit out of the rest.
    --digits;
    mpz_divexact_ui(unit.get_mpz_t(), unit.get_mpz_t(), 10);
    BigInteger next;
    mpz_tdiv_qr(next.get_mpz_t(), rest.get_mpz_t(), rest.get_mpz_t(), unit.get_mpz_t());
    kept = kept * 10 + next;
  }
  long exponent = digits - 1;
  if (2 * rest >= unit) {
    ++kept;
    if (kept == smallest_kept * 10) {
      kept = smallest_kept;
      ++exponent;
    }
  }
  std::string kept_digits = kept.get_str();
  kept_digits.erase(kept_digits.find_last_not_of('0') + 1);

  std::string out;
  if (negative) out += '-';
  out += kept_digits[0];
  if (kept_digits.size() > 1) {
    out += DecimalSeparator;
    out.append(kept_digits, 1, std::string::npos);
  }
  out += 'E';
  out += std::to_string(exponent);
  return out;
}

// lo x (lo + 1) x ... x hi, multiplied by halves so that the products meet
// numbers of like size.
void RangeProduct(mpz_t out, unsigned long lo, unsigned long hi) {
  if (hi - lo < 16) {
    mpz_set_ui(out, lo);
    for (unsigned long factor = lo + 1; factor <= hi; ++factor) mpz_mul_ui(out, out, factor);
    return;
  }
  const unsigned long middle = lo + (hi - lo) / 2;
  BigInteger upper;
  RangeProduct(out, lo, middle);
  RangeProduct(upper.get_mpz_t(), middle + 1, hi);
  mpz_mul(out, out, upper.get_mpz_t());
}

// C(n, k) for 0 < k <= n / 2. GMP's own routine works from the primes up to
// n only for k above n / 16 (in GMP 6.2 and 6.3 alike), and is then the
// fastest; up to n / 16 it divides out factor by factor, which for a large
// k is many times slower than the product of the k top factors divided by
// k! (C(2954700, 184668): 1 s against 0.06 s).
BigInteger Binomial(unsigned long n, unsigned long k) {
  BigInteger value;
  if (k > n / 16) {
    mpz_bin_uiui(value.get_mpz_t(), n, k);
  } else {
    RangeProduct(value.get_mpz_t(), n - k + 1, n);
    BigInteger divisor;
    mpz_fac_ui(divisor.get_mpz_t(), k);
    mpz_divexact(value.get_mpz_t(), value.get_mpz_t(), divisor.get_mpz_t());
  }
  return value;
}

}  // namespace

BigInteger Factorial(Integer n) {
  if (n < 0) throw ERangeError(kRangeErrorMessage);
  // n! < n^n, and 60000^60000 has fewer than 290,000 digits.
  Size size = Size::kWithin;
  if (n > 60000) {
    Log10Estimate log10;
    log10.AddLnFactorial(n, +1);
    size = log10.Judge();
  }
  if (size == Size::kBeyond) RefuseTooLong();
  RequireRoom(FactorialPeakBytes(n));
  BigInteger value;
  mpz_fac_ui(value.get_mpz_t(), static_cast<unsigned long>(n));
  if (size == Size::kUncertain) RefuseWhenTooLong(value);
  return value;
}

BigInteger Combinations(Integer a, Integer b) {
  if (b < 0 || b > a) return 0;
  const long smaller = std::min<long>(b, static_cast<long>(a) - b);
  if (smaller == 0) return 1;
  // C(a, b) < 2^a, and 2^996000 has fewer than 299,830 digits.
  Size size = Size::kWithin;
  if (a > 996000) {
    Log10Estimate log10;
    log10.AddLnFactorial(a, +1);
    log10.AddLnFactorial(smaller, -1);
    log10.AddLnFactorial(a - smaller, -1);
    size = log10.Judge();
  }
  if (size == Size::kBeyond) RefuseTooLong();
  RequireRoom(CombinationsPeakBytes(a, b));
  BigInteger value = Binomial(static_cast<unsigned long>(a), static_cast<unsigned long>(smaller));
  if (size == Size::kUncertain) RefuseWhenTooLong(value);
  return value;
}

// n! < n^n has at most n bitlen(n) bits, and C(a, k) < a^k at most
// k bitlen(a) bits, as has the product of its k top factors it is formed from
// for a small k.
std::size_t FactorialPeakBytes(Integer n) {
  const auto whole = static_cast<unsigned long>(n < 1 ? 1 : n);
  return PeakBytesForNumbers(whole * BitLength(whole));
}

std::size_t CombinationsPeakBytes(Integer a, Integer b) {
  const auto whole = static_cast<unsigned long>(a < 1 ? 1 : a);
  const auto k = static_cast<unsigned long>(b < 0 ? 0 : std::min<long>(b, static_cast<long>(a) - b));
  return PeakBytesForNumbers(std::uint64_t{k} * BitLength(whole));
}

std::string WholeToStr(const BigInteger& value) {
  const std::size_t estimate = mpz_sizeinbase(value.get_mpz_t(), 10);
  if (estimate <= static_cast<std::size_t>(kMaxFullDigits)) return value.get_str();
  if (estimate == static_cast<std::size_t>(kMaxFullDigits) + 1) {
    // Exactly at the edge the estimate may be one too many: count the digits.
    std::string text = value.get_str();
    if (text.size() - (value < 0 ? 1 : 0) <= static_cast<std::size_t>(kMaxFullDigits)) return text;
  }
  return ScientificText(abs(value), static_cast<long>(estimate), value < 0);
}

}  // namespace orvadel
