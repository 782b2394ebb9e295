#include "controls/Marquee.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QtMath>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/Bevel.h"
#include "platform/Guard.h"
#include "platform/ParentFont.h"
#include "platform/X11Surface.h"

namespace orvadel::controls {

using marquee::kCentredFormat;
using marquee::kLineFormat;

namespace {

using platform::ResolveColor;
using platform::TRect;

// The marquees whose missed ticks count, in the order their windows were
// hidden.
std::vector<TMarquee*>& MissingTicks() {
  static std::vector<TMarquee*> marquees;
  return marquees;
}

// A failure found while catching up belongs to a tick that never ran, not to
// whatever asked for the state: it is shown from the event loop, as the
// tick's own failure would have been.
void ReportLater(std::exception_ptr failure) {
  QTimer::singleShot(0, QCoreApplication::instance(), [failure] { platform::HandleException(failure); });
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

TMarquee::TMarquee(QWidget* parent) : QWidget(parent), strip_(*this), timer_(this) {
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
  // A window of its own, so that the X server can copy frames onto it.
  if (platform::X11Surface::PlatformAvailable()) {
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAttribute(Qt::WA_NativeWindow);
  }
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

TMarquee::~TMarquee() {
  strip_.Drop();
  if (!counting_missed_) return;
  CatchUp();
  auto& marquees = MissingTicks();
  marquees.erase(std::remove(marquees.begin(), marquees.end(), this), marquees.end());
}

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
  CatchUp();
  active_ = active;
  if (Animating()) {
    Animate(true);
    timer_.setEnabled(true);
  } else {
    timer_.setEnabled(false);
    RepaintStill();
  }
}

void TMarquee::setBorderStyle(TBorderStyle style) {
  if (style == border_style_) return;
  CatchUp();
  border_style_ = style;
  RecreateWindow();
}

void TMarquee::setScrollAmount(int amount) {
  if (amount == scroll_amount_) return;
  CatchUp();
  scroll_amount_ = amount;
  stalled_ = false;
}

void TMarquee::setScrollDelay(int delay) {
  if (delay == scroll_delay_) return;
  CatchUp();
  scroll_delay_ = delay;
  timer_.setInterval(delay);
}

void TMarquee::setScrollStyle(TScrollStyle style) {
  if (style == scroll_style_) return;
  CatchUp();
  scroll_style_ = style;
  Animate(true);
}

void TMarquee::setScrollText(const QString& text) {
  if (text == scroll_text_) return;
  CatchUp();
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
  composed_ = false;  // the current frame, on the new paper
  RepaintStill();
}

void TMarquee::setCtl3D(bool ctl3d) {
  if (ctl3d == ctl3d_) return;
  CatchUp();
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
  timer_.setEnabled(Animating());
  timer_.setInterval(scroll_delay_);
}

void TMarquee::Animate(bool Restart) {
  if (!Restart && !VisibleSetting()) return;
  CatchUp();
  Step(Restart);
}

void TMarquee::Step(bool Restart) {
  if (Restart) {
    stalled_ = false;
    strip_.Drop();
  }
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

void TMarquee::CatchUp() {
  static bool catching_up = false;
  if (catching_up) return;
  catching_up = true;
  for (TMarquee* marquee : MissingTicks()) marquee->CatchUpMissed();
  catching_up = false;
}

// The missed ticks move the state as the steps they stand for would; the
// window is hidden, so nothing is drawn.
void TMarquee::CatchUpMissed() {
  const std::int64_t missed = timer_.TakeMissedTicks();
  if (missed == 0 || stalled_ || !Animating()) return;
  TMarqueeState& state = SharedMarqueeState();
  const int cw = ClientRect().width();
  try {
    switch (scroll_style_) {
      case ssScroll:
        state.CatchUpScroll(missed, scroll_text_, scroll_amount_, cw, measure_);
        break;
      case ssBlink:
        state.CatchUpBlink(missed);
        break;
      case ssBounce:
        state.CatchUpBounce(missed, scroll_amount_, measure_.TextWidth(scroll_text_), cw);
        break;
    }
  } catch (...) {
    stalled_ = true;
    ReportLater(std::current_exception());
  }
}

// Parked while nothing of the control is on the screen. The ticks missed
// meanwhile count only while its own Visible setting is on, as ticks of a
// marquee that is itself hidden do nothing.
void TMarquee::UpdateParking() {
  const bool on_screen = isVisible();
  const bool counting = !on_screen && VisibleSetting();
  if (counting != counting_missed_) {
    auto& marquees = MissingTicks();
    if (counting_missed_) {
      CatchUp();
      marquees.erase(std::remove(marquees.begin(), marquees.end(), this), marquees.end());
    } else {
      timer_.TakeMissedTicks();
      marquees.push_back(this);
    }
    counting_missed_ = counting;
  } else if (!counting) {
    timer_.TakeMissedTicks();
  }
  timer_.setParked(!on_screen);
}

void TMarquee::setVisible(bool visible) {
  // The ticks missed so far count under the setting they were missed with.
  if (counting_missed_) platform::Guard([] { CatchUp(); });
  QWidget::setVisible(visible);
  platform::Guard([this] { UpdateParking(); });
}

void TMarquee::ScrollStep(bool Restart) {
  TMarqueeState& state = SharedMarqueeState();
  const QRect client = ClientRect();
  const std::optional<Integer> left = state.ScrollStep(Restart, scroll_text_, scroll_amount_, client.width(), measure_);
  if (!left) {
    PutFrame(QString(), {}, kLineFormat, false);
    return;
  }
  const bool served = strip_.PutScrollFrame(Look(), state, measure_);
  PutFrame(state.ScrollBuffer(), {*left, 0, client.width(), client.height()}, kLineFormat, served);
}

void TMarquee::BlinkStep(bool Restart) {
  const QRect client = ClientRect();
  const bool show = SharedMarqueeState().BlinkStep(Restart);
  const bool served = strip_.PutBlinkFrame(Look(), scroll_text_, show);
  PutFrame(show ? scroll_text_ : QString(), {0, 0, client.width(), client.height()}, kCentredFormat, served);
}

void TMarquee::BounceStep(bool Restart) {
  const QRect client = ClientRect();
  const int text_width = measure_.TextWidth(scroll_text_);
  const Integer left = SharedMarqueeState().BounceStep(Restart, scroll_amount_, text_width, client.width());
  const bool served = strip_.PutBounceFrame(Look(), scroll_text_, left, text_width);
  PutFrame(scroll_text_, {left, 0, client.width(), client.height()}, kLineFormat, served);
}

TMarqueeLook TMarquee::Look() const {
  const QPalette& colors = palette();
  return {ClientRect(),     devicePixelRatioF(),          &canvas_font_,
          font_generation_, ResolveColor(color_, colors), ResolveColor(font_color_, colors)};
}

// The frame is kept as what it shows, and composed off-screen into one
// pixmap, which paintEvent puts on the screen in one piece. A frame the
// X server showed is composed only when an expose needs it. A frame nobody
// can see (no area, or the control or its window hidden) is not kept at
// all; the state has already advanced.
void TMarquee::PutFrame(const QString& text, const TRect& rect, unsigned format, bool served) {
  const QRect client = ClientRect();
  if (client.isEmpty() || !isVisible()) return;
  strip_.setShown(served);
  current_.text = text;
  current_.rect = rect;
  current_.format = format;
  has_frame_ = true;
  composed_ = false;
  frame_pending_ = true;
  if (served) return;
  ComposeFrame();
  update(client);
}

void TMarquee::ComposeFrame() {
  if (composed_) return;
  composed_ = true;
  const QRect client = ClientRect();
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
  if (!current_.text.isEmpty()) {
    QPainter painter(&frame_);
    painter.setFont(canvas_font_);
    // The cells behind the text would be filled with Color, which the frame
    // already is: a clear brush draws the same pixels.
    platform::DrawText(painter, current_.text, current_.rect, current_.format, ResolveColor(font_color_, colors));
  }
}

// The still text replaces whatever frame the control showed.
void TMarquee::RepaintStill() {
  frame_pending_ = false;
  update();
}

// Every expose while animating shows the current frame; a still control
// shows it only for the paint the frame asked for.
void TMarquee::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DrawBorder(painter);
  const bool animating = Animating();
  if (has_frame_ && (animating || frame_pending_)) {
    ComposeFrame();
    painter.drawPixmap(ClientRect().topLeft(), frame_);
  } else {
    Paint(painter);
  }
  if (!animating) frame_pending_ = false;
}

// Without a frame an animating control is only cleared: the next tick draws.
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
  RepaintStill();
  WindowPosChanged();
}

void TMarquee::SyncEnabled() {
  const bool enabled = EnabledSetting();
  if (enabled == enabled_seen_) return;
  CatchUp();
  enabled_seen_ = enabled;
  timer_.setEnabled(Animating());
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
        strip_.Drop();  // the colours may be drawn otherwise now
        SyncEnabled();
        break;
      case QEvent::PaletteChange:
      case QEvent::StyleChange:
        strip_.Drop();
        composed_ = false;
        break;
      case QEvent::FontChange:
        CatchUp();  // with the font the missed ticks measured in
        canvas_font_ = platform::CanvasFont(font());
        measure_.setFont(canvas_font_, this);
        ++font_generation_;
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
    if (own) WindowPosChanged();
  });
}

// Qt 6.8 also sends a hide event when a control that is not on the screen
// (its window never shown, or hidden) is hidden, where Qt 6.4 sends none; such
// a hide changes nothing on the screen, so only one that follows a show event
// counts.
void TMarquee::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  const bool was_on_screen = std::exchange(on_screen_, false);
  platform::Guard([this, was_on_screen] {
    UpdateParking();
    if (!was_on_screen || VisibleSetting() || !visible_seen_) return;
    visible_seen_ = false;
    WindowPosChanged();
  });
}

bool TMarquee::event(QEvent* event) {
  if (event->type() == QEvent::ZOrderChange) platform::Guard([this] { WindowPosChanged(); });
  if (event->type() == QEvent::WinIdChange || event->type() == QEvent::ScreenChangeInternal) strip_.Drop();
  return QWidget::event(event);
}

}  // namespace orvadel::controls
