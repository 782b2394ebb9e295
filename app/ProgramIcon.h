// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The program icon, the one picture every window of the program carries.
#pragma once

#include <QIcon>

namespace orvadel {

// The icon with a bitmap of its own for each size from 16 to 128 pixels
// (resources/icons, compiled in as a Qt resource), so the window list, the
// title bar and the task switcher show one unscaled.
QIcon ProgramIcon();

}  // namespace orvadel
