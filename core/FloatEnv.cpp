#include "core/FloatEnv.h"

#include <cmath>
#include <functional>

namespace orvadel {
namespace {

constexpr int kReportedFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// The operand is pinned after the flags are cleared and the result before
// they are read, so no optimisation level can move the arithmetic across
// either call.
template <typename Operation, typename... Rest>
Extended Checked(Operation operation, Extended a, Rest... rest) {
  ClearFloatingPointFailures();
  a = Materialize(a);
  const Extended r = Materialize(operation(a, rest...));
  RaiseFloatingPointFailures();
  return r;
}

}  // namespace

void SetDefaultFloatingPointSettings() noexcept {
  // The default environment of x86-64 is exactly what the calculations want:
  // x87 control word 0x037F (64-bit significand, nearest-even, every trap
  // masked), MXCSR 0x1F80, no flag raised.
  std::fesetenv(FE_DFL_ENV);
}

void ClearFloatingPointFailures() noexcept { std::feclearexcept(FE_ALL_EXCEPT); }

void RaiseFloatingPointFailures() {
  const int raised = std::fetestexcept(kReportedFlags);
  if (raised != 0) ThrowFloatingPointFailure(raised);
}

void ThrowFloatingPointFailure(int flags) {
  SetDefaultFloatingPointSettings();
  if (flags & FE_INVALID) throw EInvalidOp(kInvalidOpMessage);
  if (flags & FE_DIVBYZERO) throw EZeroDivide(kZeroDivideMessage);
  throw EOverflow(kOverflowMessage);
}

Extended FAdd(Extended a, Extended b) { return Checked(std::plus<Extended>(), a, b); }
Extended FSub(Extended a, Extended b) { return Checked(std::minus<Extended>(), a, b); }
Extended FMul(Extended a, Extended b) { return Checked(std::multiplies<Extended>(), a, b); }
Extended FDiv(Extended a, Extended b) { return Checked(std::divides<Extended>(), a, b); }
Extended FSqrt(Extended a) {
  return Checked([](Extended x) { return std::sqrt(x); }, a);
}

}  // namespace orvadel
