// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Results worked out from the exact value of their inputs and rounded once
// to the 15 significant digits the result formats show (half up), with the
// extended format's range judged on the exact value: above its largest
// finite magnitude fails with EOverflow, non-zero below its smallest
// denormal 2^-16445 with EUnderflow. Values in between, denormals included,
// are written with every digit right.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/Types.h"

namespace orvadel {

enum class TrigFunction { kSin, kCos, kTan, kCot, kSec, kCsc };

// The function of the number the text spells, in the general result format.
// Fails as StrToExactDecimal does on a text that is not a number, with
// EOutOfMemory when there is no room for a round of the calculation, and
// with EInvalidOp should the precision pass its ceiling. Nothing when the
// function has no value there: the cotangent and cosecant at 0 (no other
// decimal number is a multiple of pi/2).
std::optional<std::string> ExactTrigText(TrigFunction function, const std::string& text);

// base^exponent in the 23-character power format; 0^n = 0 for n > 0, nothing
// for 0^0 and 0^n with n < 0. Fails with EOverflow or EUnderflow beyond the
// extended range, and with EOutOfMemory when there is no room to compute it.
std::optional<std::string> ExactPowerText(Integer base, Integer exponent);

// The real roots of a*x*x + b*x + c = 0 (a != 0) in the general result
// format, (-b + sqrt(D)) / (2a) first; nothing when D = b*b - 4*a*c < 0.
std::optional<std::pair<std::string, std::string>> ExactRootTexts(Integer a, Integer b, Integer c);

}  // namespace orvadel
