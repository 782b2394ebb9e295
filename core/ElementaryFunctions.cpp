#include "core/ElementaryFunctions.h"

#include <cmath>
#include <cstdint>

#include "core/FloatEnv.h"

namespace orvadel {
namespace {

constexpr Extended kTwo63 = 9223372036854775808.0L;

}  // namespace

// For magnitudes of 2^63 and more the argument can no longer be reduced
// modulo pi with the precision the calculations promise: sine and cosine are
// 0 there and the tangent has no value.
Extended Sin(Extended x) { return std::fabs(x) >= kTwo63 ? 0.0L : std::sin(x); }

Extended Cos(Extended x) { return std::fabs(x) >= kTwo63 ? 0.0L : std::cos(x); }

Extended Tan(Extended x) {
  if (!(std::fabs(x) < kTwo63)) ThrowFloatingPointFailure(FE_INVALID);
  return std::tan(x);
}

Integer Round(Extended x) {
  const Extended rounded = std::nearbyint(x);  // nearest, ties to even
  if (!(rounded >= -2147483648.0L && rounded <= 2147483647.0L)) ThrowFloatingPointFailure(FE_INVALID);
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
  if (base < 0) ThrowFloatingPointFailure(FE_INVALID);
  if (base == 0) ThrowFloatingPointFailure(FE_DIVBYZERO);
  const Extended product = FMul(exponent, std::log(base));
  ClearFloatingPointFailures();
  const Extended result = Materialize(std::exp(Materialize(product)));
  if (std::isinf(result)) ThrowFloatingPointFailure(FE_OVERFLOW);
  RaiseFloatingPointFailures();
  return result;
}

}  // namespace orvadel
