// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tests/controls/PixelProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "platform/TextDraw.h"

namespace orvadel::controls::test {

// Turns widgets into images in one 32-bit format and searches them for exact colours, so that
// tests can check pixels. An image is either grabbed from the screen or painted afresh, and the
// searches then work on any image handed to them. The font helpers look for a size that gives a
// text a wanted width, and nothing is kept between calls.
QImage ScreenOf(QWidget& window) {
  // The paints already asked for come first, as the event loop would run
  // them before anything reached the screen.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  return screen->grabWindow(window.winId(), 0, 0, window.width(), window.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

QImage RenderOf(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

QRect BoundsOf(const QImage& image, const QColor& color) {
  const QRgb wanted = color.rgb();
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // United with a null rectangle, the first hit becomes the bounds; hits at (2,3) and (5,4)
      // give x 2, y 3, 4 wide and 2 high.
      if (image.pixel(x, y) == wanted) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

int FirstInkColumn(const QImage& image, const QColor& background) {
  const QRgb plain = background.rgb();
  // Columns are the outer loop, so the first hit is the leftmost, whatever its row.
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      if (image.pixel(x, y) != plain) return x;
    }
  }
  return -1;
}

bool HasColor(const QImage& image, const QColor& color) { return !BoundsOf(image, color).isNull(); }

QFont TestFont(int pixel_size) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixel_size);
  return font;
}

int PixelSizeForWidth(const QString& text, int width) {
  for (int size = 4; size <= 64; ++size) {
    if (QFontMetrics(platform::CanvasFont(TestFont(size))).horizontalAdvance(text) == width) return size;
  }
  return 0;
}

}  // namespace orvadel::controls::test
