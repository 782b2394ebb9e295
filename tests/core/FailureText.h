// What a call raised, as the test tables write it: the failure's class and
// its message ("EZeroDivide: Floating point division by zero").
#pragma once

#include <functional>
#include <string>

#include "core/Types.h"

namespace orvadel::testing_support {

inline std::string ClassAndMessageOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const Exception& failure) {
    return std::string(failure.ClassName()) + ": " + failure.Message();
  }
  return "no failure";
}

}  // namespace orvadel::testing_support
