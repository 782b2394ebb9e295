#include "FloatEnv.h"

#include <cfenv>
#include <cmath>

namespace orvadel {
namespace {
constexpr int kReportedFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
}

void SetDefaultFloatingPointSettings() noexcept {
  // The default environment of x86-64 is exactly what the calculations want:
  // x87 control word 0x037F (64-bit significand, nearest-even, every trap
  // masked), MXCSR 0x1F80, no flag raised.
  std::fesetenv(FE_DFL_ENV);
}

void ClearFloatingPointFailures() noexcept { std::feclearexcept(FE_ALL_EXCEPT); }

void RaiseFloatingPointFailures() {
  const int raised = std::fetestexcept(kReportedFlags);
  if (raised == 0) return;
  SetDefaultFloatingPointSettings();
  if (raised & FE_INVALID) throw EInvalidOp(kInvalidOpMessage);
  if (raised & FE_DIVBYZERO) throw EZeroDivide(kZeroDivideMessage);
  throw EOverflow(kOverflowMessage);
}

// Each operation pins its operands after the flags are cleared and its
// result before they are read, so no optimisation level can move the
// arithmetic across either call.
Extended FAdd(Extended a, Extended b) {
  ClearFloatingPointFailures();
  a = Materialize(a);
  const Extended r = Materialize(a + b);
  RaiseFloatingPointFailures();
  return r;
}

Extended FSub(Extended a, Extended b) {
  ClearFloatingPointFailures();
  a = Materialize(a);
  const Extended r = Materialize(a - b);
  RaiseFloatingPointFailures();
  return r;
}

Extended FMul(Extended a, Extended b) {
  ClearFloatingPointFailures();
  a = Materialize(a);
  const Extended r = Materialize(a * b);
  RaiseFloatingPointFailures();
  return r;
}

Extended FDiv(Extended a, Extended b) {
  ClearFloatingPointFailures();
  a = Materialize(a);
  const Extended r = Materialize(a / b);
  RaiseFloatingPointFailures();
  return r;
}

Extended FSqrt(Extended a) {
  ClearFloatingPointFailures();
  a = Materialize(a);
  const Extended r = Materialize(std::sqrt(a));
  RaiseFloatingPointFailures();
  return r;
}

}  // namespace orvadel
