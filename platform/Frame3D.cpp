// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/Frame3D.h"

#include <QPainter>

namespace orvadel::platform {
namespace {

// Pixel runs as a one-pixel pen draws a line from `from` towards `to`,
// leaving out the end point; fillRect keeps them free of antialiasing.
void Column(QPainter& painter, int x, int from, int to, const QColor& color) {
  if (from == to) return;
  const int top = from < to ? from : to + 1;
  const int bottom = from < to ? to - 1 : from;
  painter.fillRect(QRect(x, top, 1, bottom - top + 1), color);
}

void Row(QPainter& painter, int y, int from, int to, const QColor& color) {
  if (from == to) return;
  const int left = from < to ? from : to + 1;
  const int right = from < to ? to - 1 : from;
  painter.fillRect(QRect(left, y, right - left + 1, 1), color);
}

}  // namespace

void Frame3D(QPainter& painter, TRect& rect, const QColor& first, const QColor& second, int width) {
  --rect.Bottom;
  --rect.Right;
  for (; width > 0; --width) {
    // (Left, Bottom) -> (Left, Top) -> (Right, Top) in the first colour, then
    // (Right, Top) -> (Right, Bottom) -> (Left - 1, Bottom) in the second.
    Column(painter, rect.Left, rect.Bottom, rect.Top, first);
    Row(painter, rect.Top, rect.Left, rect.Right, first);
    Column(painter, rect.Right, rect.Top, rect.Bottom, second);
    Row(painter, rect.Bottom, rect.Right, rect.Left - 1, second);
    ++rect.Left;
    ++rect.Top;
    --rect.Right;
    --rect.Bottom;
  }
  ++rect.Bottom;
  ++rect.Right;
}

}  // namespace orvadel::platform
