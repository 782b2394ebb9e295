// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Whether a control follows its parent's font.
#pragma once

class QFont;
class QWidget;

namespace orvadel::platform {

// Gives the widget `font` with every attribute its own, so that its parent's
// font no longer reaches it. A change of any of a control's font
// attributes, the colour included, does this.
void SetOwnFont(QWidget& widget, QFont font);

// The same with the font the widget has; nothing when that is all its own
// already.
void StopParentFont(QWidget& widget);

}  // namespace orvadel::platform
