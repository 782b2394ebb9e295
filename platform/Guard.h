// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The boundary between our handlers and Qt. Debian's Qt Widgets library is
// built without exception support, so a C++ exception must never unwind
// through Qt frames: every slot, timer tick and event override of ours runs
// its body through Guard, which hands an escaping failure to the failure
// display and returns normally to Qt.
#pragma once

#include <QObject>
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

// Connects a signal to a member function of the receiver, run through Guard.
// The signal's arguments are dropped; like any connection to the receiver,
// it ends when the receiver is destroyed.
template <class Sender, class Signal, class Receiver>
QMetaObject::Connection ConnectGuarded(const Sender* sender, Signal signal, Receiver* receiver,
                                       void (Receiver::*handler)()) {
  return QObject::connect(sender, signal, receiver, [receiver, handler] { Guard([&] { (receiver->*handler)(); }); });
}

}  // namespace orvadel::platform
