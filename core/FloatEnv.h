// The floating-point settings every calculation runs under: 64-bit
// significand, round to nearest, and invalid operation, division by zero and
// overflow reported as failures. No trap is unmasked; each checked operation
// reads the status flags it raised and throws the matching failure.
#pragma once

#include "NumericText.h"

namespace orvadel {

// Establishes the settings: called once at start-up before any window exists,
// and after every floating-point failure so nothing is left pending.
void SetDefaultFloatingPointSettings() noexcept;

// Clears the three reported flags before an operation.
void ClearFloatingPointFailures() noexcept;

// Throws EInvalidOp, EZeroDivide or EOverflow (in that order of precedence)
// when the matching flag is raised, after restoring the settings.
void RaiseFloatingPointFailures();

// Pins a value in an x87 register so the compiler cannot move the operation
// that produced it past the following flag test (GCC bug 34678).
inline Extended Materialize(Extended value) noexcept {
  asm volatile("" : "+t"(value) : : "memory");
  return value;
}

// Checked extended arithmetic: each raises its failure from the operation.
Extended FAdd(Extended a, Extended b);
Extended FSub(Extended a, Extended b);
Extended FMul(Extended a, Extended b);
Extended FDiv(Extended a, Extended b);
Extended FSqrt(Extended a);

// Wrapping 32-bit arithmetic, free of undefined behaviour.
constexpr Integer WrapAdd(Integer a, Integer b) noexcept {
  return static_cast<Integer>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr Integer WrapSub(Integer a, Integer b) noexcept {
  return static_cast<Integer>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr Integer WrapMul(Integer a, Integer b) noexcept {
  return static_cast<Integer>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
constexpr Integer WrapNeg(Integer a) noexcept {
  return static_cast<Integer>(0u - static_cast<std::uint32_t>(a));
}

}  // namespace orvadel
