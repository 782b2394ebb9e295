// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The application's failure display: one modal box captioned with the
// title, error icon and one OK button, the program's other windows disabled
// while it is open. The box is a message box (MessageBox.h), whose observer
// lets tests see and close it.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "platform/MessageBox.h"

namespace orvadel::platform {

// The text the box shows for a failure message: a period is appended when
// the message is not empty and its last byte's code is above that of ".".
QString FailureBoxText(const std::string& message);

// Shows one failure box with the given text and returns once it is closed;
// `quoted` marks the user's text within it, drawn apart from the sentence.
void ShowFailureBox(const QString& text, std::optional<QuotedText> quoted = std::nullopt);

}  // namespace orvadel::platform
