// Trigonometry, rounding and powers of extended reals, raising the
// floating-point failures of the calculations.
#pragma once

#include "core/Types.h"

namespace orvadel {

Extended Sin(Extended x);
Extended Cos(Extended x);
Extended Tan(Extended x);
Integer Round(Extended x);
Extended IntPower(Extended base, Integer exponent);
Extended Power(Extended base, Extended exponent);

}  // namespace orvadel
