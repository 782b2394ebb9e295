// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Where a failure's message gets a period appended, in the two reports that
// show one: the failure box of a handler's failure (FailureDisplay.h) and
// the last-resort report of one raised before the event loop runs
// (Application.h).
//
// They differ on purpose: each copies the piece of the original platform
// that produced it, and those two pieces tested the message differently. So
// "Stack overflow!" reaches the failure box unchanged but the last-resort
// report as "Stack overflow!.".
#pragma once

#include <string_view>

namespace orvadel::platform {

// The failure box: when the last character's code, as an unsigned byte, is
// above that of "." (letters, digits, "?"; not ".", "!", ")", "'" or a blank).
constexpr bool FailureBoxAppendsPeriod(std::string_view message) noexcept {
  return !message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.');
}

// The last-resort report: whenever the message does not already end in ".".
constexpr bool LastResortAppendsPeriod(std::string_view message) noexcept {
  return !message.empty() && message.back() != '.';
}

}  // namespace orvadel::platform
