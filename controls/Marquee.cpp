#include "Marquee.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>
#include <utility>

#include "platform/Bevel.h"
#include "platform/Guard.h"
#include "platform/ParentFont.h"

namespace orvadel::controls {

QString ScrollBuffer;
Integer ScrollOffset = 0;
bool BlinkPhase = true;
Integer BounceOffset = 0;
bool BounceBack = false;

namespace {

using platform::DT_CENTER;
using platform::DT_SINGLELINE;
using platform::DT_VCENTER;
using platform::ResolveColor;
using platform::TRect;

constexpr unsigned kLineFormat = DT_SINGLELINE | DT_VCENTER;
constexpr unsigned kCentredFormat = DT_SINGLELINE | DT_VCENTER | DT_CENTER;

Integer CheckedAdd(Integer a, Integer b) {
  Integer sum;
  if (__builtin_add_overflow(a, b, &sum)) throw EIntOverflow(kIntOverflowMessage);
  return sum;
}

Integer CheckedSub(Integer a, Integer b) {
  Integer difference;
  if (__builtin_sub_overflow(a, b, &difference)) throw EIntOverflow(kIntOverflowMessage);
  return difference;
}

// Counts the changes of ScrollBuffer other than rotations, which keep its
// width (characters measure the same wherever they stand, see CanvasFont).
unsigned long buffer_generation = 0;

// The first character of a text, a surrogate pair counting as one.
qsizetype FirstCharLength(const QString& text) {
  return text.size() >= 2 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate() ? 2 : 1;
}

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
    return QAccessibleWidget::text(kind);
  }
};

QAccessibleInterface* MarqueeAccessibleFactory(const QString& class_name, QObject* object) {
  if (class_name != QLatin1String(TMarquee::staticMetaObject.className())) return nullptr;
  auto* marquee = qobject_cast<TMarquee*>(object);
  return marquee ? new TMarqueeAccessible(marquee) : nullptr;
}

}  // namespace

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
  resize(217, 21);
  canvas_font_ = platform::CanvasFont(font());
  enabled_seen_ = EnabledSetting();
  RecreateWindow();
  timer_.setEnabled(false);
  timer_.setInterval(scroll_delay_);
  timer_.setOnTimer([this] { TimerTick(); });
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

const QFontMetrics& TMarquee::Metrics() {
  if (!metrics_) metrics_.emplace(canvas_font_, this);
  return *metrics_;
}

// The width of ScrollBuffer in this marquee's font, measured again only
// when the buffer was filled or emptied, or the font changed.
int TMarquee::BufferWidth() {
  if (width_generation_ != buffer_generation || width_length_ != ScrollBuffer.size() || buffer_width_ < 0) {
    buffer_width_ = Metrics().horizontalAdvance(ScrollBuffer);
    width_generation_ = buffer_generation;
    width_length_ = ScrollBuffer.size();
  }
  return buffer_width_;
}

void TMarquee::setActive(bool active) {
  if (active == active_) return;
  active_ = active;
  if (Animating()) {
    Animate(true);
    timer_.setEnabled(true);
  } else {
    timer_.setEnabled(false);
    update();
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
    update();
  }
}

void TMarquee::setColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  update();
}

void TMarquee::setCtl3D(bool ctl3d) {
  if (ctl3d == ctl3d_) return;
  ctl3d_ = ctl3d;
  if (border_style_ == bsSingle) RecreateWindow();
  update();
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

void TMarquee::setEnabled(bool enabled) {
  QWidget::setEnabled(enabled);
  SyncEnabled();
}

void TMarquee::setFontPixelSize(int pixels) {
  if (pixels <= 0 || pixels == font().pixelSize()) return;
  QFont changed = font();
  changed.setPixelSize(pixels);
  platform::SetOwnFont(*this, changed);
}

void TMarquee::Loaded() {
  timer_.setEnabled(Animating());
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
  if (!Animating() || stalled_) return;
  try {
    Animate(false);
  } catch (...) {
    stalled_ = true;
    throw;
  }
}

void TMarquee::ScrollStep(bool Restart) {
  if (Restart) {
    ScrollBuffer.clear();
    ++buffer_generation;
    ScrollOffset = 0;
  }
  const int cw = ClientRect().width();
  const QFontMetrics& metrics = Metrics();

  int buffer_width = BufferWidth();
  if (buffer_width < cw) {
    // A text without width could never fill the buffer.
    if (metrics.horizontalAdvance(scroll_text_) > 0) {
      while (buffer_width < cw) {
        ScrollBuffer += scroll_text_;
        ++buffer_generation;
        buffer_width = BufferWidth();
      }
    }
  }
  // Nothing that could move (an empty text, or a client area without width
  // right after a restart): a plain frame, and the offset stays where it is.
  if (ScrollBuffer.isEmpty() || buffer_width <= 0) {
    PutFrame(QString(), {}, kLineFormat);
    return;
  }

  ScrollOffset = CheckedAdd(ScrollOffset, scroll_amount_);
  RotateScrollBuffer(cw, buffer_width);

  const TRect rect{CheckedSub(cw, ScrollOffset), 0, cw, ClientRect().height()};
  PutFrame(ScrollBuffer, rect, kLineFormat);
}

// Characters that lie wholly left of the client area go to the end of the
// buffer, and the text is drawn that much further right, so that it runs on
// without a jump. With a ScrollAmount wider than the characters at the front
// one character per step would fall behind for ever; so as many move as have
// passed the edge, and whole turns of the buffer, which bring back the same
// buffer, are taken off first, so a step does at most one turn of work.
void TMarquee::RotateScrollBuffer(int client_width, int buffer_width) {
  Integer excess = CheckedSub(ScrollOffset, client_width);
  if (excess > buffer_width) {
    const Integer turns = (excess - 1) / buffer_width;
    ScrollOffset -= turns * buffer_width;
    excess -= turns * buffer_width;
  }
  const QFontMetrics& metrics = Metrics();
  for (qsizetype moved = 0; moved < ScrollBuffer.size(); ++moved) {
    const qsizetype length = FirstCharLength(ScrollBuffer);
    const int width = length == 1 ? metrics.horizontalAdvance(ScrollBuffer.front())
                                  : metrics.horizontalAdvance(ScrollBuffer.first(length));
    if (CheckedSub(excess, width) <= 0) break;
    excess -= width;
    ScrollOffset = CheckedSub(ScrollOffset, width);
    const QString first = ScrollBuffer.first(length);
    ScrollBuffer.remove(0, length);
    ScrollBuffer += first;
  }
}

void TMarquee::BlinkStep(bool Restart) {
  if (Restart) BlinkPhase = true;
  const QRect client = ClientRect();
  const bool show = BlinkPhase;
  BlinkPhase = !BlinkPhase;
  PutFrame(show ? scroll_text_ : QString(), {0, 0, client.width(), client.height()}, kCentredFormat);
}

void TMarquee::BounceStep(bool Restart) {
  if (Restart) {
    BounceOffset = 0;
    BounceBack = false;
  }
  const QRect client = ClientRect();
  const TRect rect{BounceOffset, 0, client.width(), client.height()};
  if (!BounceBack) {
    BounceOffset = CheckedAdd(BounceOffset, scroll_amount_);
    if (CheckedAdd(Metrics().horizontalAdvance(scroll_text_), BounceOffset) >= client.width()) {
      BounceBack = true;
    }
  } else {
    BounceOffset = CheckedSub(BounceOffset, scroll_amount_);
    if (BounceOffset <= 0) BounceBack = false;
  }
  PutFrame(scroll_text_, rect, kLineFormat);
}

// Composes the frame off-screen and puts it on the screen in one piece. A
// frame nobody can see (no area, or the control or its window hidden) is not
// composed at all; the state has already advanced.
void TMarquee::PutFrame(const QString& text, const TRect& rect, unsigned format) {
  const QRect client = ClientRect();
  if (client.isEmpty() || !isVisible()) return;
  const qreal ratio = devicePixelRatioF();
  const QSize pixels(qCeil(client.width() * ratio), qCeil(client.height() * ratio));
  // One pixmap serves frame after frame; it is made anew when the size or
  // the pixel ratio changes.
  if (frame_.size() != pixels || frame_.devicePixelRatio() != ratio) {
    frame_ = QPixmap(pixels);
    frame_.setDevicePixelRatio(ratio);
  }
  const QPalette& colors = palette();
  frame_.fill(ResolveColor(color_, colors));
  if (!text.isEmpty()) {
    QPainter painter(&frame_);
    painter.setFont(canvas_font_);
    // The cells behind the text would be filled with Color, which the frame
    // already is: a clear brush draws the same pixels.
    platform::DrawText(painter, text, rect, format, ResolveColor(font_color_, colors));
  }
  delivering_ = true;
  repaint(client);
  delivering_ = false;
}

void TMarquee::paintEvent(QPaintEvent*) {
  platform::Guard([this] {
    QPainter painter(this);
    DrawBorder(painter);
    if (delivering_ && !frame_.isNull()) {
      painter.drawPixmap(ClientRect().topLeft(), frame_);
    } else {
      Paint(painter);
    }
  });
}

// A paint request while animating only clears: the next tick draws.
void TMarquee::Paint(QPainter& painter) {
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
  update();
  WindowPosChanged();
}

void TMarquee::SyncEnabled() {
  const bool enabled = EnabledSetting();
  if (enabled == enabled_seen_) return;
  enabled_seen_ = enabled;
  timer_.setEnabled(Animating());
  if (!enabled) update();
}

void TMarquee::FontChanged() {
  if (Animating()) {
    Animate(true);
  } else {
    update();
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
        metrics_.reset();
        buffer_width_ = -1;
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
  platform::Guard([this] {
    const bool own = !shown_before_ || !visible_seen_;
    shown_before_ = true;
    visible_seen_ = true;
    if (own) WindowPosChanged();
  });
}

void TMarquee::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  platform::Guard([this] {
    if (VisibleSetting() || !visible_seen_) return;
    visible_seen_ = false;
    WindowPosChanged();
  });
}

bool TMarquee::event(QEvent* event) {
  if (event->type() == QEvent::ZOrderChange) platform::Guard([this] { WindowPosChanged(); });
  return QWidget::event(event);
}

}  // namespace orvadel::controls
