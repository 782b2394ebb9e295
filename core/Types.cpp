// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "core/Types.h"

#include <utility>

namespace orvadel {

Exception::Exception(std::string message) : message_(std::move(message)) {}
// The check measures message_, since the parameter has been moved from by then; an empty quote at
// the very end is kept.
Exception::Exception(std::string message, Quote quote) : message_(std::move(message)), quote_(quote) {
  // A quote that does not lie inside the message quotes nothing.
  if (quote.offset > message_.size() || quote.size > message_.size() - quote.offset) quote_.reset();
}
const std::string& Exception::Message() const noexcept { return message_; }
const std::optional<Exception::Quote>& Exception::Quoted() const noexcept { return quote_; }
const char* Exception::what() const noexcept { return message_.c_str(); }
const char* Exception::ClassName() const noexcept { return "Exception"; }

}  // namespace orvadel
