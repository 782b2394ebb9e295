// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The operations behind the main window's calculation buttons: input texts
// in, result texts or an error code out. Failures are thrown.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/ErrorCode.h"

namespace orvadel {

struct CalcOutcome {
  std::vector<std::string> results;  // the output texts in output order, when there is no error
  std::optional<ErrorCode> error;    // the undefined case; results then empty
};

CalcOutcome CalcFactorial(const std::string& n);
CalcOutcome CalcSin(const std::string& x);
CalcOutcome CalcCos(const std::string& x);
CalcOutcome CalcTg(const std::string& x);
CalcOutcome CalcCtg(const std::string& x);
CalcOutcome CalcSc(const std::string& x);
CalcOutcome CalcCsc(const std::string& x);
CalcOutcome CalcRoots(const std::string& a, const std::string& b, const std::string& c);
CalcOutcome CalcTangent(const std::string& a, const std::string& b, const std::string& c, const std::string& x);
CalcOutcome CalcPower(const std::string& a, const std::string& b);
CalcOutcome CalcCombinations(const std::string& a, const std::string& b);

}  // namespace orvadel
