// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/FailureDisplay.h"

#include <QMessageBox>

#include "platform/Application.h"
#include "platform/FailurePeriods.h"
#include "platform/MessageBox.h"

namespace orvadel::platform {

QString FailureBoxText(const std::string& message) {
  std::string text = message;
  // A message ending in a Cyrillic letter gets the period too: its last UTF-8 byte is at least
  // 0x80, above the 0x2E of ".".
  if (FailureBoxAppendsPeriod(text)) text += '.';
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Adds no period itself: a caller that wants one passes the message through FailureBoxText first.
void ShowFailureBox(const QString& text, std::optional<QuotedText> quoted) {
  ShowMessageBox(ApplicationTitle(), text, QMessageBox::Critical, quoted);
}

}  // namespace orvadel::platform
