// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/Guard.h"

#include <QApplication>
#include <QWidget>
#include <new>
#include <optional>
#include <string>

#include "core/Types.h"
#include "platform/FailureDisplay.h"

namespace orvadel::platform {
namespace {

// Ends whatever mouse operation is in progress, so that no grab or open menu
// outlives the failure that interrupted it.
void CancelMouseOperations() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  for (int guard = 0; guard < 16; ++guard) {
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup) break;
    popup->close();
  }
}

// Where the box text quotes the user's text, for a message that quotes it
// at `quote` (in bytes of the message).
QuotedText QuotedPart(const std::string& message, const Exception::Quote& quote) {
  // The quote is bounded by characters of the message's own, so each part
  // converts on its own as it does inside the whole.
  const auto length = [&](std::size_t from, std::size_t size) {
    return QString::fromUtf8(message.data() + from, static_cast<qsizetype>(size)).size();
  };
  return QuotedText{length(0, quote.offset), length(quote.offset, quote.size)};
}

}  // namespace

void HandleException(std::exception_ptr failure) noexcept {
  try {
    CancelMouseOperations();
    std::string message;
    std::optional<QuotedText> quoted;
    try {
      std::rethrow_exception(failure);
    } catch (const Exception& e) {
      message = e.Message();
      if (e.Quoted()) quoted = QuotedPart(message, *e.Quoted());
    } catch (const std::bad_alloc&) {
      message = kOutOfMemoryMessage;
    } catch (const std::exception& e) {
      message = e.what();
    } catch (...) {
      message.clear();
    }
    ShowFailureBox(FailureBoxText(message), quoted);
  } catch (...) {
    // Nothing sensible is left to report to; the program goes on.
  }
}

}  // namespace orvadel::platform
