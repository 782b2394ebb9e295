// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Helpers of the core's tests: what a call raised, and the decimal separator
// pinned for one test.
#pragma once

#include <functional>
#include <string>

#include "core/NumericText.h"
#include "core/Types.h"

namespace orvadel::testing_support {

// The failure's class and its message as the tables write them
// ("EOverflow: Floating point overflow"), or "no failure".
inline std::string ClassAndMessageOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const Exception& failure) {
    return std::string(failure.ClassName()) + ": " + failure.Message();
  } catch (const std::exception& other) {
    return std::string("not one of the program's failures: ") + other.what();
  }
  return "no failure";
}

// Sets the decimal separator and puts the one before it back when it goes.
class SeparatorScope {
 public:
  explicit SeparatorScope(char separator) : saved_(DecimalSeparator) { DecimalSeparator = separator; }
  ~SeparatorScope() { DecimalSeparator = saved_; }
  SeparatorScope(const SeparatorScope&) = delete;
  SeparatorScope& operator=(const SeparatorScope&) = delete;

 private:
  char saved_;
};

}  // namespace orvadel::testing_support
