// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/TBevel.h"

#include <QPainter>

namespace orvadel::platform {

// A bevel is decoration only: mouse events pass to whatever lies beneath it, and neither Tab nor a
// click gives it the focus.
TBevel::TBevel(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void TBevel::setShape(TBevelShape shape) {
  // An unchanged shape schedules no repaint; a changed one is only queued by update(), and
  // paintEvent reads shape_ later.
  if (shape == shape_) return;
  shape_ = shape;
  update();
}

void TBevel::setBevelStyle(TBevelStyle style) {
  if (style == style_) return;
  style_ = style;
  update();
}

void TBevel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor shadow = palette().color(QPalette::Dark);
  const QColor highlight = palette().color(QPalette::Light);
  // A lowered line shows its shadow first, a raised one its highlight.
  const QColor& first = style_ == bsLowered ? shadow : highlight;
  const QColor& second = style_ == bsLowered ? highlight : shadow;
  const int w = width();
  const int h = height();
  switch (shape_) {
    case bsTopLine:
      painter.fillRect(0, 0, w, 1, first);
      painter.fillRect(0, 1, w, 1, second);
      break;
    case bsBottomLine:
      // The pair fills the last two rows, first above second: with h = 20, rows 18 and 19.
      painter.fillRect(0, h - 2, w, 1, first);
      painter.fillRect(0, h - 1, w, 1, second);
      break;
    case bsLeftLine:
      painter.fillRect(0, 0, 1, h, first);
      painter.fillRect(1, 0, 1, h, second);
      break;
    case bsRightLine:
      // With w = 1 this column falls at -1, outside the widget, and only second shows.
      painter.fillRect(w - 2, 0, 1, h, first);
      painter.fillRect(w - 1, 0, 1, h, second);
      break;
  }
}

}  // namespace orvadel::platform
