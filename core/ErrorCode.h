// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The undefined cases a calculation refuses, each opening the error window
// with a sentence of its own.
#pragma once

#include <optional>
#include <string_view>

namespace orvadel {

enum class ErrorCode {
  kCtg,                     // CalcCtg: the cotangent has no value here (0)
  kCsc,                     // CalcCsc: the cosecant has no value here (0)
  kNegativeDiscriminant,    // CalcRoots: no real roots
  kZeroLeadingCoefficient,  // CalcRoots: a = 0, not a quadratic
  kZeroBase,                // CalcPower: 0 to a power that is not positive
  kANotGreaterThanB,        // CalcCombinations
};

// The code's short text ("ctg", "csc", "dlz", "aiz", "biz", "mln"): the name
// tests and tools use.
std::string_view ErrorCodeText(ErrorCode code);
// The same for an outcome's code, empty when there is none.
std::string_view ErrorCodeText(std::optional<ErrorCode> code);

// The code a text names; nothing for any other text.
std::optional<ErrorCode> ErrorCodeFromText(std::string_view text);

}  // namespace orvadel
