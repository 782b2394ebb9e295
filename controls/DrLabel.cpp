// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "controls/DrLabel.h"

#include <QEvent>
#include <QPainter>

#include "platform/Frame3D.h"
#include "platform/ParentFont.h"
#include "platform/TextDraw.h"

namespace orvadel::controls {

using platform::ResolveColor;
using platform::TRect;

TDRLabel::TDRLabel(QWidget* parent) : QLabel(parent), timer_(this) {
  // The platform label starts at 65 x 17; the shadow needs Deep more.
  saved_font_color_ = font_color_;
  canvas_font_ = platform::CanvasFont(font());
  timer_.setInterval(blink_interval_);
  timer_.setEnabled(false);
  timer_.setOnTimer([this] { BlinkTick(); });
  resize(65 + deep_, 17 + deep_);
  WatchParent();
}

// QLabel's setters tell the label nothing of a new text; they ask the parent
// for a new layout (updateGeometry), which is where the label hears of it.
void TDRLabel::WatchParent() {
  if (QWidget* parent = parentWidget()) parent->installEventFilter(this);
}

bool TDRLabel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::LayoutRequest) AdjustBounds();
  return QLabel::eventFilter(watched, event);
}

bool TDRLabel::EnabledSetting() const { return !testAttribute(Qt::WA_ForceDisabled); }

void TDRLabel::setHiColor(TColor color) {
  if (color == hi_color_) return;
  hi_color_ = color;
  update();
}

void TDRLabel::setLoColor(TColor color) {
  if (color == lo_color_) return;
  lo_color_ = color;
  update();
}

void TDRLabel::setBorder(TDRBorder border) {
  if (border == border_) return;
  border_ = border;
  update();
}

void TDRLabel::setCtl3D(bool ctl3d) {
  if (ctl3d == ctl3d_) return;
  ctl3d_ = ctl3d;
  update();
}

void TDRLabel::setBlinkInterval(int milliseconds) {
  if (milliseconds == blink_interval_) return;
  blink_interval_ = milliseconds;
  timer_.setInterval(milliseconds);
  update();
}

void TDRLabel::setBlink(TDRBlink blink) {
  if (blink == blink_) return;
  blink_ = blink;
  if (blink == blBlink) {
    saved_font_color_ = font_color_;
  } else {
    setFontColor(saved_font_color_);
  }
  timer_.setEnabled(blink != blNone);
  update();
}

void TDRLabel::setShadowColor(TColor color) {
  if (color == shadow_color_) return;
  shadow_color_ = color;
  update();
}

void TDRLabel::setDeep(int deep) {
  if (deep == deep_ || (deep != 1 && deep != 2)) return;
  deep_ = deep;
  update();
}

void TDRLabel::setColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  update();
}

// The colour is part of the font: a change is a font change.
void TDRLabel::setFontColor(TColor color) {
  if (color == font_color_) return;
  font_color_ = color;
  platform::StopParentFont(*this);
  update();
  AdjustBounds();
}

void TDRLabel::setFontPixelSize(int pixels) {
  if (pixels <= 0 || pixels == font().pixelSize()) return;
  QFont changed = font();
  changed.setPixelSize(pixels);
  platform::SetOwnFont(*this, changed);
}

void TDRLabel::setShowAccelChar(bool show) {
  if (show == show_accel_char_) return;
  show_accel_char_ = show;
  update();
  AdjustBounds();
}

void TDRLabel::setTransparent(bool transparent) {
  if (transparent == transparent_) return;
  transparent_ = transparent;
  update();
}

void TDRLabel::setAutoSize(bool auto_size) {
  if (auto_size == auto_size_) return;
  auto_size_ = auto_size;
  AdjustBounds();
}

void TDRLabel::Loaded() { AdjustBounds(); }

void TDRLabel::BlinkTick() {
  if (blink_ == blHiLo) {
    setFontColor(font_color_ == hi_color_ ? lo_color_ : hi_color_);
  } else {
    setFontColor(font_color_ == color_ ? saved_font_color_ : color_);
  }
}

unsigned TDRLabel::TextFormat() const {
  unsigned format = platform::DT_EXPANDTABS | platform::DT_WORDBREAK;
  const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
  if (horizontal & Qt::AlignRight) {
    format |= platform::DT_RIGHT;
  } else if (horizontal & Qt::AlignHCenter) {
    format |= platform::DT_CENTER;
  }
  if (!show_accel_char_) format |= platform::DT_NOPREFIX;
  return format;
}

QSize TDRLabel::sizeHint() const {
  if (!auto_size_) return QLabel::sizeHint();
  unsigned format = TextFormat() & ~(platform::DT_WORDBREAK | platform::DT_CENTER | platform::DT_RIGHT);
  if (wordWrap()) format |= platform::DT_WORDBREAK;
  const TRect needed = platform::CalcTextRect(font(), text(), {0, 0, width(), 0}, format);
  return {needed.Width(), needed.Height()};
}

// The size of the text; a right-aligned label keeps its right edge, and the
// shadow's last Deep pixels are cut off.
void TDRLabel::AdjustBounds() {
  if (!auto_size_) return;
  const QSize needed = sizeHint();
  if (needed == size()) return;
  int left = x();
  if (alignment() & Qt::AlignRight) left += width() - needed.width();
  setGeometry(left, y(), needed.width(), needed.height());
}

void TDRLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& colors = palette();
  const int w = width();
  const int h = height();
  if (!transparent_) painter.fillRect(rect(), ResolveColor(color_, colors));

  if (border_ != boNone) {
    platform::TColor first = platform::clWindowFrame;
    platform::TColor second = platform::clWindowFrame;
    if (border_ == boRaised) {
      first = platform::clBtnHighlight;
      second = platform::clBtnShadow;
    } else if (border_ == boLowered) {
      first = platform::clBtnShadow;
      second = platform::clBtnHighlight;
    }
    TRect frame{0, 0, w - 1, h - 1};
    platform::Frame3D(painter, frame, ResolveColor(first, colors), ResolveColor(second, colors), 1);
  }

  const unsigned format = TextFormat();
  const QString painted = text().left(kMaxPaintedChars);
  painter.setFont(canvas_font_);
  // Both tests look at the label's own font colour, not at what is drawn:
  // a font colour equal to the background hides the text, also when
  // disabled.
  if (font_color_ == color_) return;
  if (ctl3d_) {
    platform::DrawText(painter, painted, {deep_, deep_, w + deep_, h + deep_}, format,
                       ResolveColor(shadow_color_, colors));
  }
  const platform::TColor text_color = EnabledSetting() ? font_color_ : platform::clGrayText;
  platform::DrawText(painter, painted, {0, 0, w, h}, format, ResolveColor(text_color, colors));
}

void TDRLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  switch (event->type()) {
    case QEvent::FontChange:
      canvas_font_ = platform::CanvasFont(font());
      update();
      updateGeometry();
      AdjustBounds();
      break;
    // Qt reports a change of the effective state; the painting follows the
    // label's own setting, which is what changed when Qt reports one.
    case QEvent::EnabledChange:
      update();
      break;
    case QEvent::ParentChange:
      WatchParent();
      break;
    default:
      break;
  }
}

void TDRLabel::showEvent(QShowEvent* event) {
  QLabel::showEvent(event);
  AdjustBounds();
}

}  // namespace orvadel::controls
