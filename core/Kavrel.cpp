#include "Kavrel.h"

#include "ElementaryFunctions.h"
#include "FloatEnv.h"

namespace orvadel {

// The factorial is defined by n x Factorial(n - 1) with one nested call per
// unit of n. The product is formed here in a loop, which gives the same
// wrapped value (multiplication modulo 2^32 is associative and commutative)
// without spending the real stack; the recursion's depth limit is kept as an
// explicit bound. Below 1 the recursion would never reach its end.
Integer Factorial(Integer n) {
  if (n < 1 || n > kMaxRecursionDepth) throw EStackOverflow(kStackOverflowMessage);
  Integer product = 1;
  // Once 32 factors of two have gathered the product stays 0.
  for (Integer k = 2; k <= n && product != 0; ++k) product = WrapMul(product, k);
  return product;
}

Integer Combinations(Integer a, Integer b) {
  // b = a would ask for Factorial(0); it is answered 0 like every other
  // argument outside the domain.
  if (b >= a || a < 1 || b < 1) return 0;
  const Integer c = Factorial(b);
  const Integer d = Factorial(WrapSub(a, b));
  const Integer e = Factorial(a);
  const Integer p = WrapMul(c, d);
  const Extended q = FDiv(static_cast<Extended>(e), static_cast<Extended>(p));
  return Round(q);
}

}  // namespace orvadel
