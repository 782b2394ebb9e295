// The combinatorics unit: factorial and combinations over wrapping 32-bit
// integers.
#pragma once

#include "Types.h"

namespace orvadel {

// Deepest factorial recursion that still computes; one step deeper raises
// "Stack overflow", as a recursion that outgrew its stack would.
inline constexpr Integer kMaxRecursionDepth = 131072;

Integer Factorial(Integer n);
Integer Combinations(Integer a, Integer b);

}  // namespace orvadel
