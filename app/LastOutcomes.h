// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The outcome each calculation button gave last, with the inputs and the
// decimal separator it came from: a press repeated with the same ones gives
// it again without computing, since every operation is a pure function of
// exactly these.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Calculator.h"
#include "core/NumericText.h"

namespace orvadel {

class TLastOutcomes {
 public:
  template <class... Texts>
  CalcOutcome Run(CalcOutcome (*operation)(const Texts&...), const Texts&... inputs) {
    std::vector<std::string> from{std::string(1, DecimalSeparator), inputs...};
    Last& last = last_[reinterpret_cast<std::uintptr_t>(operation)];
    if (last.outcome && last.from == from) return *last.outcome;
    // Forgotten before computing: a failure leaves nothing behind to show.
    last.outcome.reset();
    last.outcome = operation(inputs...);
    last.from = std::move(from);
    return *last.outcome;
  }

 private:
  struct Last {
    std::vector<std::string> from;  // the separator, then the inputs
    std::optional<CalcOutcome> outcome;
  };
  std::map<std::uintptr_t, Last> last_;
};

}  // namespace orvadel
