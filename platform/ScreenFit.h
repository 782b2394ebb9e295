// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Windows kept on the screens there are. When a screen shrinks or a monitor
// goes away, the desktop moves its own windows back onto what is left; the
// program's windows would otherwise stay where they were, out of reach.
#pragma once

#include <QPoint>
#include <QRect>
#include <vector>

class QGuiApplication;

namespace orvadel::platform {

// From now on, whenever a screen changes, comes or goes, every window of
// the program (the hidden ones for their next showing) that does not lie
// wholly on one screen's available area is moved onto the screen it
// overlaps most, or the nearest one.
void KeepWindowsOnScreen(QGuiApplication& application);

// Where the frame's top left corner goes so that the frame lies on one of
// the areas: unchanged when it already does; otherwise moved as little as
// it takes onto the area it overlaps most (the nearest one when it overlaps
// none), its top left corner first when it is larger than the area. With no
// area at all the frame stays.
QPoint PlaceOnScreens(const QRect& frame, const std::vector<QRect>& areas);

}  // namespace orvadel::platform
