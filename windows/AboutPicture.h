// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The About window's picture, drawn for the pixel density of its screen.
#pragma once

#include <QPixmap>

class QLabel;

namespace orvadel {

// The picture, 32 x 32 logical pixels, with a device pixel for every pixel
// of a screen at that ratio: one of the bitmaps drawn for the usual scale
// factors, or, between them, the next larger one brought to the ratio
// without resampling, so that it stays in the picture's 16 colours.
QPixmap AboutPicture(qreal device_pixel_ratio);

// Shows the picture in the label and keeps it matched to the label's
// screen: again at every showing and whenever the window moves to a screen
// of another density.
void ShowAboutPicture(QLabel& label);

}  // namespace orvadel
