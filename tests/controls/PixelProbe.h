// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Reading what the controls put on the screen, and finding ink in it.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

class QWidget;

namespace orvadel::controls::test {

// The pixels of a shown top-level widget as they stand in its window's
// backing store once the paints asked for have run, i.e. what the screen
// shows.
QImage ScreenOf(QWidget& window);

// The widget painted afresh through its paint event, as an expose would.
QImage RenderOf(QWidget& widget);

// The smallest rectangle holding every pixel of exactly `color` (null when
// there is none), and the first column holding a pixel other than `background`
// (-1 when there is none).
QRect BoundsOf(const QImage& image, const QColor& color);
int FirstInkColumn(const QImage& image, const QColor& background);
bool HasColor(const QImage& image, const QColor& color);

// A font with whole-pixel metrics that the tests measure instead of guessing.
QFont TestFont(int pixel_size);

// The full block, which inks its whole advance: its left edge is where the
// text starts.
inline const QString kBlock = QString(QChar(0x2588));

// The smallest pixel size at which `text` is `width` pixels wide in the test
// font, or 0 when there is none.
int PixelSizeForWidth(const QString& text, int width);

}  // namespace orvadel::controls::test
