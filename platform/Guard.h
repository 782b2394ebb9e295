// The boundary between our handlers and Qt. Debian's Qt Widgets library is
// built without exception support, so a C++ exception must never unwind
// through Qt frames: every slot, timer tick and event override of ours runs
// its body through Guard, which hands an escaping failure to the failure
// display and returns normally to Qt.
#pragma once

#include <exception>
#include <utility>

namespace orvadel::platform {

// Shows the failure in the application's failure box and returns when the
// user has dismissed it. Never throws.
void HandleException(std::exception_ptr failure) noexcept;

template <class Handler>
void Guard(Handler&& handler) noexcept {
  try {
    std::forward<Handler>(handler)();
  } catch (...) {
    HandleException(std::current_exception());
  }
}

}  // namespace orvadel::platform
