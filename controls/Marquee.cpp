// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "controls/Marquee.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/Frame3D.h"
#include "platform/Guard.h"
#include "platform/ParentFont.h"

namespace orvadel::controls {

using marquee::kCentredFormat;
using marquee::kLineFormat;

namespace {

using platform::ResolveColor;
using platform::TRect;

// What a screen reader announces for a marquee: its whole text, still, not
// the frame that happens to scroll past (that would change with every tick).
// The padding blanks that keep copies of the text apart are left out.
class TMarqueeAccessible : public QAccessibleWidget {
 public:
  explicit TMarqueeAccessible(TMarquee* marquee) : QAccessibleWidget(marquee, QAccessible::StaticText) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return static_cast<const TMarquee*>(widget())->ScrollText().trimmed();
    }
    if (kind == QAccessible::Description && widget()->accessibleDescription().isEmpty()) {
      const auto* marquee = static_cast<const TMarquee*>(widget());
      if (marquee->Active() && marquee->Stopped()) return QStringLiteral("прокрутка остановлена");
    }
    return QAccessibleWidget::text(kind);
  }
};

QAccessibleInterface* MarqueeAccessibleFactory(const QString& class_name, QObject* object) {
  if (class_name != QLatin1String(TMarquee::staticMetaObject.className())) return nullptr;
  auto* marquee = qobject_cast<TMarquee*>(object);
  return marquee ? new TMarqueeAccessible(marquee) : nullptr;
}

}  // namespace

namespace marquee {

void TFontMeasure::setFont(const QFont& font, const QPaintDevice* device) {
  font_ = font;
  device_ = device;
  metrics_.reset();
  buffer_width_ = -1;
  ring_width_ = -1;
}

const QFontMetrics& TFontMeasure::Metrics() {
  if (!metrics_) metrics_.emplace(font_, device_);
  return *metrics_;
}

// Never negative, so that the distance run only grows.
int TFontMeasure::CharWidth(QStringView character) {
  const int width = character.size() == 1 ? Metrics().horizontalAdvance(character.front())
                                          : Metrics().horizontalAdvance(character.toString());
  return std::max(width, 0);
}

int TFontMeasure::BufferWidth(const QString& buffer, unsigned long generation) {
  if (generation != generation_ || buffer.size() != length_ || buffer_width_ < 0) {
    buffer_width_ = Metrics().horizontalAdvance(buffer);
    ring_width_ = -1;
    generation_ = generation;
    length_ = buffer.size();
  }
  return buffer_width_;
}

// Moving the ring width brings back the same buffer at the same offset.
int TFontMeasure::RingWidth(const QString& buffer, unsigned long generation) {
  BufferWidth(buffer, generation);  // a buffer changed since the last measure resets ring_width_
  if (ring_width_ < 0) ring_width_ = TTextMeasure::RingWidth(buffer, generation);
  return ring_width_;
}

}  // namespace marquee

TMarquee::TMarquee(QWidget* parent) : QWidget(parent), timer_(this) {
  // Installed with the first marquee, so that a program that has none pays
  // nothing and no static initialiser depends on being linked in.
  static const bool factory_installed = [] {
    QAccessible::installFactory(&MarqueeAccessibleFactory);
    return true;
  }();
  (void)factory_installed;
  // The control paints all of its area itself: nothing of the parent needs
  // to be drawn beneath it, and a resize repaints only what it uncovers.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_StaticContents);
  // Reachable by Tab and by a click, so that Space can stop the line.
  setFocusPolicy(Qt::StrongFocus);
  resize(217, 21);
  canvas_font_ = platform::CanvasFont(font());
  measure_.setFont(canvas_font_, this);
  enabled_seen_ = EnabledSetting();
  RecreateWindow();
  timer_.setEnabled(false);
  timer_.setInterval(scroll_delay_);
  timer_.setOnTimer([this] { TimerTick(); });
  UpdateParking();
}

TMarquee::~TMarquee() = default;

QRect TMarquee::ClientRect() const {
  const QRect inside = contentsRect();
  return QRect(inside.topLeft(), QSize(std::max(inside.width(), 0), std::max(inside.height(), 0)));
}

bool TMarquee::EnabledSetting() const { return !testAttribute(Qt::WA_ForceDisabled); }

// The control's own Visible setting: a hidden window does not clear it.
bool TMarquee::VisibleSetting() const {
  return !(testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden));
}

bool TMarquee::Animating() const { return active_ && EnabledSetting(); }

void TMarquee::setActive(bool active) {
  if (active == active_) return;
  active_ = active;
  if (Animating()) {
    Animate(true);
    SyncTimer();
  } else {
    timer_.setEnabled(false);
    RepaintStill();
  }
}

void TMarquee::setBorderStyle(TBorderStyle style) {
  if (style == border_style_) return;
  border_style_ = style;
  RecreateWindow();
}

void TMarquee::setScrollAmount(int amount) {
  if (amount == scroll_amount_) return;
  scroll_amount_ = amount;
  stalled_ = false;
}

void TMarquee::setScrollDelay(int delay) {
  if (delay == scroll_delay_) return;
  scroll_delay_ = delay;
  timer_.setInterval(delay);
}

void TMarquee::setScrollStyle(TScrollStyle style) {
  if (style == scroll_style_) return;
  scroll_style_ = style;
  Animate(true);
}

void TMarquee::setScrollText(const QString& text) {
  if (text == scroll_text_) return;
  scroll_text_ = text;
  if (QAccessible::isActive() && accessibleName().isEmpty()) {
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
  if (Animating()) {
    Animate(true);
  } else {
    RepaintStill();
  }
}

void TMarquee::setColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  RepaintStill();
}

void TMarquee::setCtl3D(bool ctl3d) {
  if (ctl3d == ctl3d_) return;
  ctl3d_ = ctl3d;
  if (border_style_ == bsSingle) RecreateWindow();
  RepaintStill();
}

// The colour is part of the font: a change is a font change.
void TMarquee::setFontColor(TColor color) {
  if (color == font_color_) return;
  font_color_ = color;
  quiet_font_change_ = true;
  platform::StopParentFont(*this);
  quiet_font_change_ = false;
  FontChanged();
}

void TMarquee::setFontPixelSize(int pixels) {
  if (pixels <= 0 || pixels == font().pixelSize()) return;
  QFont changed = font();
  changed.setPixelSize(pixels);
  platform::SetOwnFont(*this, changed);
}

void TMarquee::Loaded() {
  timer_.setEnabled(Running());
  timer_.setInterval(scroll_delay_);
}

void TMarquee::Animate(bool Restart) {
  if (!Restart && !VisibleSetting()) return;
  if (Restart) stalled_ = false;
  switch (scroll_style_) {
    case ssScroll:
      ScrollStep(Restart);
      break;
    case ssBlink:
      BlinkStep(Restart);
      break;
    case ssBounce:
      BounceStep(Restart);
      break;
  }
}

void TMarquee::TimerTick() {
  SyncEnabled();
  if (!Running() || stalled_) return;
  try {
    Animate(false);
  } catch (...) {
    stalled_ = true;
    throw;
  }
}

void TMarquee::SyncTimer() { timer_.setEnabled(Running()); }

void TMarquee::SetStopped(bool user, bool hover, bool motion) {
  const bool was = Stopped();
  user_stopped_ = user;
  hover_stopped_ = hover;
  motion_stopped_ = motion;
  SyncTimer();
  if (was != Stopped() && active_ && QAccessible::isActive() && accessibleDescription().isEmpty()) {
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
  }
}

void TMarquee::ToggleStopped() {
  if (user_stopped_ || motion_stopped_) {
    SetStopped(false, false, false);
  } else {
    SetStopped(true, hover_stopped_, false);
  }
}

// Reduced motion shows the start of the text at once, not only from the
// next restart on.
void TMarquee::setMotionReduced(bool reduced) {
  if (reduced == motion_reduced_) return;
  motion_reduced_ = reduced;
  SetStopped(user_stopped_, hover_stopped_, reduced);
  // A hidden line keeps no frame; it shows its start when shown again.
  start_on_show_ = reduced && !isVisible();
  if (reduced && Animating() && isVisible()) Animate(true);
}

// Parked while nothing of the control is on the screen.
void TMarquee::UpdateParking() { timer_.setParked(!isVisible()); }

void TMarquee::ScrollStep(bool Restart) {
  TMarqueeState& state = SharedMarqueeState();
  const QRect client = ClientRect();
  // A line that stands still shows where its text begins, not the blank
  // that a restart enters from.
  const std::optional<Integer> left = Restart && Stopped()
                                          ? state.ScrollStart(scroll_text_, client.width(), measure_)
                                          : state.ScrollStep(Restart, scroll_text_, scroll_amount_, client.width(), measure_);
  if (!left) {
    PutFrame(QString(), {}, kLineFormat);
    return;
  }
  PutFrame(state.ScrollBuffer(), {*left, 0, client.width(), client.height()}, kLineFormat);
}

void TMarquee::BlinkStep(bool Restart) {
  const QRect client = ClientRect();
  const bool show = SharedMarqueeState().BlinkStep(Restart);
  PutFrame(show ? scroll_text_ : QString(), {0, 0, client.width(), client.height()}, kCentredFormat);
}

void TMarquee::BounceStep(bool Restart) {
  const QRect client = ClientRect();
  const int text_width = measure_.TextWidth(scroll_text_);
  const Integer left = SharedMarqueeState().BounceStep(Restart, scroll_amount_, text_width, client.width());
  PutFrame(scroll_text_, {left, 0, client.width(), client.height()}, kLineFormat);
}

// A frame is kept as what it shows, and painted by paintEvent. A frame
// nobody can see (no area, or the control or its window hidden) is not kept
// at all; the state has already advanced.
//
// Most frames of a line show the same text as the one before, moved
// sideways: those move the pixels already on the screen (QWidget::scroll)
// and paint only the strip that comes into view, as scrolling views do.
// The focus frame stands still, so while it is drawn every frame is whole.
void TMarquee::PutFrame(const QString& text, const TRect& rect, unsigned format) {
  const QRect client = ClientRect();
  if (client.isEmpty() || !isVisible()) return;
  const int dx = rect.Left - current_.rect.Left;
  const bool moved = has_frame_ && frame_pending_ && !paint_pending_ && !hasFocus() && text == current_.text &&
                     format == current_.format && rect.Top == current_.rect.Top &&
                     rect.Right == current_.rect.Right && rect.Bottom == current_.rect.Bottom && dx != 0 &&
                     std::abs(dx) < client.width();
  current_ = {text, rect, format};
  has_frame_ = true;
  frame_pending_ = true;
  paint_pending_ = true;
  if (moved) {
    scroll(dx, 0, client);
  } else {
    update(client);
  }
}

// The still text replaces whatever frame the control showed.
void TMarquee::RepaintStill() {
  frame_pending_ = false;
  paint_pending_ = true;
  update();
}

// Every expose while animating shows the current frame; a still control
// shows it only for the paint the frame asked for. Qt's backing store holds
// the whole frame before any of it reaches the screen.
void TMarquee::paintEvent(QPaintEvent*) {
  paint_pending_ = false;
  QPainter painter(this);
  DrawBorder(painter);
  const bool animating = Animating();
  if (has_frame_ && (animating || frame_pending_)) {
    PaintFrame(painter);
  } else {
    PaintStill(painter);
  }
  if (!animating) frame_pending_ = false;
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = ClientRect();
    focus.backgroundColor = ResolveColor(color_, palette());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

// The cells behind the text would be filled with Color, which the area
// already is: a clear brush draws the same pixels.
//
// A line that moves shows the same text at another place for several
// frames, so its text is drawn once into a pixmap and copied from there.
// Glyphs at whole device pixels look the same wherever they are drawn;
// under a fractional scale they would not, and the text is drawn directly.
void TMarquee::PaintFrame(QPainter& painter) {
  const QRect client = ClientRect();
  const QPalette& colors = palette();
  const QColor paper = ResolveColor(color_, colors);
  const QColor ink = ResolveColor(font_color_, colors);
  painter.fillRect(client, paper);
  if (current_.text.isEmpty()) return;
  painter.setClipRect(client);
  painter.translate(client.topLeft());
  const TRect& rect = current_.rect;
  const qreal ratio = devicePixelRatioF();
  if (current_.format == kLineFormat && ratio == std::floor(ratio) && !rect.IsEmpty()) {
    if (line_.text != current_.text || line_.ink != ink || line_.paper != paper ||
        line_.pixmap.height() != rect.Height() * ratio || line_.pixmap.devicePixelRatio() != ratio ||
        line_.font != canvas_font_) {
      line_ = {current_.text, ink, paper, canvas_font_, LinePixmap(current_.text, rect.Height(), ink, paper, ratio)};
    }
    if (!line_.pixmap.isNull()) {
      painter.setClipRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), Qt::IntersectClip);
      painter.drawPixmap(rect.Left, rect.Top, line_.pixmap);
      return;
    }
  }
  painter.setFont(canvas_font_);
  platform::DrawText(painter, current_.text, rect, current_.format, ink);
}

// The text drawn from the left edge of a strip as high as the line, with
// room for glyphs that reach past their advance. A null pixmap for a text
// wider than any screen, which is drawn directly.
QPixmap TMarquee::LinePixmap(const QString& text, int height, const QColor& ink, const QColor& paper,
                             qreal ratio) {
  constexpr int kWidest = 16384;
  const int width = measure_.TextWidth(text) + measure_.Metrics().height();
  if (width <= 0 || width > kWidest) return {};
  QPixmap pixmap(QSize(width, height) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(paper);
  QPainter painter(&pixmap);
  painter.setFont(canvas_font_);
  platform::DrawText(painter, text, {0, 0, width, height}, kLineFormat, ink);
  return pixmap;
}

// Without a frame an animating control is only cleared: the next tick draws.
void TMarquee::PaintStill(QPainter& painter) {
  const QRect client = ClientRect();
  painter.fillRect(client, ResolveColor(color_, palette()));
  if (Animating()) return;
  painter.translate(client.topLeft());
  painter.setFont(canvas_font_);
  // A disabled marquee keeps its font colour.
  platform::DrawText(painter, scroll_text_, {0, 0, client.width(), client.height()}, kCentredFormat,
                     ResolveColor(font_color_, palette()));
}

// A thin line for bsSingle, or the sunken client edge of the 3-D look.
void TMarquee::DrawBorder(QPainter& painter) {
  if (border_style_ != bsSingle) return;
  const QPalette& colors = palette();
  TRect edge{0, 0, width(), height()};
  if (ctl3d_) {
    platform::Frame3D(painter, edge, ResolveColor(platform::clBtnShadow, colors),
                      ResolveColor(platform::clBtnHighlight, colors), 1);
    platform::Frame3D(painter, edge, ResolveColor(platform::cl3DDkShadow, colors),
                      ResolveColor(platform::cl3DLight, colors), 1);
  } else {
    const QColor frame = ResolveColor(platform::clWindowFrame, colors);
    platform::Frame3D(painter, edge, frame, frame, 1);
  }
}

// Border style and 3-D look decide the border's width; a window created
// anew is also a window whose position changed.
void TMarquee::RecreateWindow() {
  const int border = border_style_ == bsSingle ? (ctl3d_ ? 2 : 1) : 0;
  setContentsMargins(border, border, border, border);
  RepaintStill();
  WindowPosChanged();
}

void TMarquee::SyncEnabled() {
  const bool enabled = EnabledSetting();
  if (enabled == enabled_seen_) return;
  enabled_seen_ = enabled;
  SyncTimer();
  if (!enabled) RepaintStill();
}

void TMarquee::FontChanged() {
  if (Animating()) {
    Animate(true);
  } else {
    RepaintStill();
  }
}

void TMarquee::WindowPosChanged() { FontChanged(); }

void TMarquee::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  platform::Guard([this, event] {
    switch (event->type()) {
      // Qt reports a change of the effective state, which also follows the
      // parent window; only the control's own setting counts here.
      case QEvent::EnabledChange:
        SyncEnabled();
        break;
      case QEvent::FontChange:
        canvas_font_ = platform::CanvasFont(font());
        measure_.setFont(canvas_font_, this);
        if (!quiet_font_change_) FontChanged();
        break;
      default:
        break;
    }
  });
}

void TMarquee::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  platform::Guard([this] { WindowPosChanged(); });
}

void TMarquee::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  platform::Guard([this] { WindowPosChanged(); });
}

// Showing or hiding the window that holds the control is no change of the
// control's own window: only its own Visible setting, and its first
// appearance, count.
void TMarquee::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  on_screen_ = true;
  platform::Guard([this] {
    UpdateParking();
    const bool own = !shown_before_ || !visible_seen_;
    shown_before_ = true;
    visible_seen_ = true;
    const bool to_start = std::exchange(start_on_show_, false) && motion_stopped_;
    if (own) {
      WindowPosChanged();
    } else if (to_start && Animating()) {
      Animate(true);
    }
  });
}

// Qt 6.8 also sends a hide event when a control that is not on the screen
// (its window never shown, or hidden) is hidden, where Qt 6.4 sends none; such
// a hide changes nothing on the screen, so only one that follows a show event
// counts.
void TMarquee::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  const bool was_on_screen = std::exchange(on_screen_, false);
  // What the screen shows again is not known until the next paint.
  paint_pending_ = true;
  platform::Guard([this, was_on_screen] {
    UpdateParking();
    if (!was_on_screen || VisibleSetting() || !visible_seen_) return;
    visible_seen_ = false;
    WindowPosChanged();
  });
}

void TMarquee::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
    if (!event->isAutoRepeat()) platform::Guard([this] { ToggleStopped(); });
    return;
  }
  QWidget::keyPressEvent(event);
}

void TMarquee::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) platform::Guard([this] { ToggleStopped(); });
}

void TMarquee::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  platform::Guard([this] {
    if (!Stopped()) SetStopped(false, true, false);
  });
}

void TMarquee::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  platform::Guard([this] { SetStopped(user_stopped_, false, motion_stopped_); });
}

void TMarquee::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  paint_pending_ = true;
  update();
}

void TMarquee::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  paint_pending_ = true;
  update();
}

bool TMarquee::event(QEvent* event) {
  if (event->type() == QEvent::ZOrderChange) platform::Guard([this] { WindowPosChanged(); });
  return QWidget::event(event);
}

}  // namespace orvadel::controls
