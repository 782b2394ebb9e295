// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/ButtonKeys.h"

#include <QPushButton>

namespace orvadel::platform {

// An auto-default button clicks on Return and Enter while it has the focus.
// Outside a dialog nothing else follows from it: no button becomes the
// window's default one, so Return in a text field still presses nothing.
void PressButtonsByReturn(QWidget& window) {
  for (QPushButton* button : window.findChildren<QPushButton*>()) button->setAutoDefault(true);
}

}  // namespace orvadel::platform
