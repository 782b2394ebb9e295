// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The bevel frame: a rectangle outlined in two colours, the first along the
// left and top edges, the second along the right and bottom edges.
#pragma once

#include <QColor>

#include "platform/TextDraw.h"

class QPainter;

namespace orvadel::platform {

// Outlines `rect` with `width` nested one-pixel frames. The right and bottom
// edges run one pixel inside Right and Bottom; the second colour owns the
// top-right, bottom-left and bottom-right corners. Afterwards `rect` is the
// area left inside the frame.
void Frame3D(QPainter& painter, TRect& rect, const QColor& first, const QColor& second, int width);

}  // namespace orvadel::platform
