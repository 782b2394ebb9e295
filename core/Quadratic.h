// The real roots of a quadratic equation with whole coefficients.
#pragma once

#include <optional>

#include "core/NumericText.h"

namespace orvadel {

struct RealRoots {
  Extended x1;  // (-b + sqrt(D)) / (2a)
  Extended x2;  // (-b - sqrt(D)) / (2a)
};

// The roots of a*x*x + b*x + c = 0 for a != 0, each the extended value
// nearest to the true root (within half a unit in the last place and a
// vanishing 2^-128 of the root); nothing when D = b*b - 4*a*c is negative.
std::optional<RealRoots> SolveQuadratic(Integer a, Integer b, Integer c);

}  // namespace orvadel
