// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The keys that press a focused push button.
#pragma once

class QWidget;

namespace orvadel::platform {

// Return and Enter press a focused push button of the window, as Space
// does. Qt gives buttons those keys by itself only inside dialogs; here
// every window of the program is a plain window.
void PressButtonsByReturn(QWidget& window);

}  // namespace orvadel::platform
