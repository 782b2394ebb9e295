// The calculations behind the main window's buttons, as the window runs
// them: each apart from the window's process, so that running out of memory
// is a failure like any other (core/Memory.h), and a press repeated with the
// same inputs under the same decimal separator takes the outcome computed
// just before, since every operation is a pure function of those.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Calculator.h"

namespace orvadel {

class TCalculations {
 public:
  template <class... Texts>
  CalcOutcome Run(CalcOutcome (*operation)(const Texts&...), const Texts&... inputs) {
    return Outcome(reinterpret_cast<std::uintptr_t>(operation), {inputs...}, [&] { return operation(inputs...); });
  }

 private:
  struct Computed {
    std::vector<std::string> inputs;
    char separator;
    CalcOutcome outcome;
  };

  CalcOutcome Outcome(std::uintptr_t operation, std::vector<std::string> inputs,
                      const std::function<CalcOutcome()>& compute);

  // The last outcome of each operation. Failures are not kept: the next
  // press runs the operation again (memory may have come free meanwhile).
  std::map<std::uintptr_t, Computed> last_;
};

}  // namespace orvadel
