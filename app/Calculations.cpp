/*
 * Gives back an operation's last outcome while its inputs and the decimal separator match, and
 * otherwise computes it through CalculateApart and replaces the stored one.
 */
#include "app/Calculations.h"

#include <utility>

#include "core/Memory.h"
#include "core/NumericText.h"

namespace orvadel {

CalcOutcome TCalculations::Outcome(std::uintptr_t operation, std::vector<std::string> inputs,
                                   const std::function<CalcOutcome()>& compute) {
  const auto last = last_.find(operation);
  if (last != last_.end() && last->second.separator == DecimalSeparator && last->second.inputs == inputs) {
    return last->second.outcome;
  }
  // Forgotten before computing anew: a failure leaves nothing stale behind.
  if (last != last_.end()) last_.erase(last);
  CalcOutcome outcome = CalculateApart(compute);
  // Only a return from CalculateApart gets here, so an exception stores nothing.
  last_[operation] = Computed{std::move(inputs), DecimalSeparator, outcome};
  return outcome;
}

}  // namespace orvadel
