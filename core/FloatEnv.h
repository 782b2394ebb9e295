// The floating-point settings every calculation runs under: 64-bit
// significand, round to nearest, and invalid operation, division by zero and
// overflow reported as failures. No trap is unmasked; each checked operation
// reads the status flags it raised and throws the matching failure.
#pragma once

#include <cfenv>

#include "core/Types.h"

namespace orvadel {

// Establishes the settings: called once at start-up before any window exists,
// and after every floating-point failure so nothing is left pending.
void SetDefaultFloatingPointSettings() noexcept;

// Clears every status flag before an operation.
void ClearFloatingPointFailures() noexcept;

// Throws EInvalidOp, EZeroDivide or EOverflow (in that order of precedence)
// when the matching flag is raised, after restoring the settings.
void RaiseFloatingPointFailures();

// Restores the settings, then throws the failure of the most serious of the
// given flags (at least one of FE_INVALID, FE_DIVBYZERO, FE_OVERFLOW), so that
// whoever catches it finds nothing pending. Also for failures that are seen
// in an operand or a result rather than in the status flags.
[[noreturn]] void ThrowFloatingPointFailure(int flags);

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

}  // namespace orvadel
