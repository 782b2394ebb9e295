#include "core/Quadratic.h"

#include <cmath>

#include "core/Kavrel.h"

namespace orvadel {
namespace {

std::size_t BitLength(const BigInteger& value) { return mpz_sizeinbase(value.get_mpz_t(), 2); }

// The extended value nearest to num / den (num >= 0, den > 0), ties to even.
// The quotients met here lie between about 2^-64 and 2^64, far from the
// denormals and from overflow, so the scaling at the end is exact.
Extended NearestExtended(BigInteger num, BigInteger den) {
  if (num == 0) return 0.0L;
  // Scaled so that the quotient has 66 or 67 bits: 64 kept, the rest decide
  // the rounding together with the remainder.
  const long shift = 66 - (static_cast<long>(BitLength(num)) - static_cast<long>(BitLength(den)));
  if (shift >= 0) {
    num <<= static_cast<mp_bitcnt_t>(shift);
  } else {
    den <<= static_cast<mp_bitcnt_t>(-shift);
  }
  BigInteger quotient, remainder;
  mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
  const auto dropped = static_cast<mp_bitcnt_t>(BitLength(quotient) - 64);
  const bool half = mpz_tstbit(quotient.get_mpz_t(), dropped - 1) != 0;
  const bool below_half = remainder != 0 || mpz_scan1(quotient.get_mpz_t(), 0) < dropped - 1;
  BigInteger kept = quotient >> dropped;
  if (half && (below_half || mpz_odd_p(kept.get_mpz_t()))) ++kept;
  // Rounding up may carry into a 65th bit: 2^64 itself.
  const Extended significand =
      BitLength(kept) > 64 ? 18446744073709551616.0L : static_cast<Extended>(mpz_get_ui(kept.get_mpz_t()));
  return std::ldexp(significand, static_cast<int>(dropped) - static_cast<int>(shift));
}

}  // namespace

// The textbook (-b +- sqrt(D)) / (2a) loses the digits of the root whose
// terms cancel when b*b is much larger than 4ac. The stable form takes
// q = -(b + sgn(b) sqrt(D)) / 2, which adds two terms of one sign, and the
// roots q/a and c/q. Both are formed here as exact quotients of whole
// numbers, with sqrt(D) known to 128 fraction bits, and rounded once.
std::optional<RealRoots> SolveQuadratic(Integer a, Integer b, Integer c) {
  const BigInteger big_a = a, big_b = b, big_c = c;
  const BigInteger discriminant = big_b * big_b - 4 * big_a * big_c;
  if (discriminant < 0) return std::nullopt;
  if (b == 0 && c == 0) return RealRoots{0.0L, 0.0L};

  constexpr mp_bitcnt_t kFraction = 128;
  BigInteger scaled_root;
  const BigInteger scaled_discriminant = discriminant << (2 * kFraction);
  mpz_sqrt(scaled_root.get_mpz_t(), scaled_discriminant.get_mpz_t());
  // 2^128 (|b| + sqrt(D)), at least 2^128 since b and D are not both 0.
  const BigInteger w = (BigInteger(abs(big_b)) << kFraction) + scaled_root;

  // With s the sign of b (+ for 0): q = -s W / 2, q/a = -s W / (2a) and
  // c/q = -2 s c / W.
  const bool b_negative = b < 0;
  Extended by_a = NearestExtended(w, BigInteger(abs(big_a)) << (kFraction + 1));
  if (b_negative == (a < 0)) by_a = -by_a;
  Extended by_c = NearestExtended(BigInteger(abs(big_c)) << (kFraction + 1), w);
  if (c != 0 && b_negative == (c < 0)) by_c = -by_c;
  // q/a is (-b - sqrt(D)) / (2a) when b >= 0 and (-b + sqrt(D)) / (2a) when b < 0.
  return b_negative ? RealRoots{by_a, by_c} : RealRoots{by_c, by_a};
}

}  // namespace orvadel
