// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Font heights stored with a window layout.
#pragma once

class QWidget;

namespace orvadel::platform {

// Applies the pixel heights stored with a window layout: every widget with a
// "fontPixelSize" property gets its font set to that pixel size. Parents
// come before their children, so children that only inherit follow.
void ApplyFontPixelSizes(QWidget& root);

}  // namespace orvadel::platform
