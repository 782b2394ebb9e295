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
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

#include "controls/MarqueeDrawing.h"
#include "platform/Bevel.h"
#include "platform/Guard.h"
#include "platform/ParentFont.h"
#include "platform/X11Surface.h"

namespace orvadel::controls {

QString ScrollBuffer;
Integer ScrollOffset = 0;
bool BlinkPhase = true;
Integer BounceOffset = 0;
bool BounceBack = false;

using marquee::FirstCharLength;
using marquee::kCentredFormat;
using marquee::kLineFormat;

namespace {

using platform::ResolveColor;
using platform::TRect;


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

// The marquees whose missed ticks count, in the order their windows were
// hidden.
std::vector<TMarquee*>& MissingTicks() {
  static std::vector<TMarquee*> marquees;
  return marquees;
}

constexpr std::int64_t kIntegerMin = std::numeric_limits<Integer>::min();
constexpr std::int64_t kIntegerMax = std::numeric_limits<Integer>::max();

// Of `ticks` ticks that each move x by d, how many in a row keep it within
// [lo, hi]: over those a step does nothing but that move.
std::int64_t QuietTicks(std::int64_t x, std::int64_t d, std::int64_t lo, std::int64_t hi, std::int64_t ticks) {
  if (d == 0) return x >= lo && x <= hi ? ticks : 0;
  const std::int64_t first = x + d;
  if (first < lo || first > hi) return 0;
  return std::min(ticks, d > 0 ? (hi - x) / d : (x - lo) / -d);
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
  // A window of its own, so that the X server can copy frames onto it.
  if (platform::X11Surface::PlatformAvailable()) {
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAttribute(Qt::WA_NativeWindow);
  }
  resize(217, 21);
  canvas_font_ = platform::CanvasFont(font());
  enabled_seen_ = EnabledSetting();
  RecreateWindow();
  timer_.setEnabled(false);
  timer_.setInterval(scroll_delay_);
  timer_.setOnTimer([this] { TimerTick(); });
  UpdateParking();
}

TMarquee::~TMarquee() {
  surface_.reset();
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

const QFontMetrics& TMarquee::Metrics() {
  if (!metrics_) metrics_.emplace(canvas_font_, this);
  return *metrics_;
}

// The width of ScrollBuffer in this marquee's font, measured again only
// when the buffer was filled or emptied, or the font changed.
int TMarquee::BufferWidth() {
  if (width_generation_ != buffer_generation || width_length_ != ScrollBuffer.size() || buffer_width_ < 0) {
    buffer_width_ = Metrics().horizontalAdvance(ScrollBuffer);
    ring_width_ = -1;
    width_generation_ = buffer_generation;
    width_length_ = ScrollBuffer.size();
  }
  return buffer_width_;
}

// One character (a surrogate pair counts as one) as the rotation measures
// it; never negative, so that the distance run only grows.
int TMarquee::CharWidth(QStringView text) {
  const int width =
      text.size() == 1 ? Metrics().horizontalAdvance(text.front()) : Metrics().horizontalAdvance(text.toString());
  return std::max(width, 0);
}

// The sum of the widths of the buffer's characters, each measured alone as
// the rotation measures them: moving that many pixels brings back the same
// buffer at the same offset.
int TMarquee::RingWidth() {
  BufferWidth();  // a buffer changed since the last measure resets ring_width_
  if (ring_width_ < 0) {
    std::int64_t sum = 0;
    for (qsizetype i = 0; i < ScrollBuffer.size();) {
      const qsizetype length = FirstCharLength(QStringView(ScrollBuffer).mid(i));
      sum += CharWidth(QStringView(ScrollBuffer).mid(i, length));
      i += length;
    }
    ring_width_ = static_cast<int>(std::min<std::int64_t>(sum, kIntegerMax));
  }
  return ring_width_;
}

void TMarquee::setActive(bool active) {
  if (active == active_) return;
  CatchUp();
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
  CatchUp();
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
  CatchUp();
  Step(Restart);
}

void TMarquee::Step(bool Restart) {
  if (Restart) {
    stalled_ = false;
    DropServerStrip();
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

// The missed ticks run as the steps they stand for, drawing nothing (the
// window is hidden), except for the runs that closed forms can skip.
void TMarquee::CatchUpMissed() {
  const std::int64_t missed = timer_.TakeMissedTicks();
  if (missed == 0 || stalled_ || !Animating()) return;
  try {
    switch (scroll_style_) {
      case ssScroll:
        CatchUpScroll(missed);
        break;
      case ssBlink:
        if (missed % 2 != 0) BlinkPhase = !BlinkPhase;
        break;
      case ssBounce:
        CatchUpBounce(missed);
        break;
    }
  } catch (...) {
    stalled_ = true;
    ReportLater(std::current_exception());
  }
}

// The first step fills the buffer, when it needs it, and leaves the offset
// where the rotation leaves it; from there on the buffer and the offset
// depend only on the distance run, modulo the ring width. So the ticks
// repeat with a period of ring / gcd(amount, ring), and a tick that
// overflows comes within the first period or never. An amount outside the
// allowed range, or a buffer whose characters have no width, rotates
// nothing: the offset moves straight towards the end of the range.
void TMarquee::CatchUpScroll(std::int64_t ticks) {
  Step(false);
  if (--ticks == 0 || ScrollBuffer.isEmpty() || BufferWidth() <= 0) return;
  const std::int64_t amount = scroll_amount_;
  const std::int64_t ring = RingWidth();
  if (amount > 0 && ring > 0) {
    const std::int64_t period = ring / std::gcd(amount, ring);
    const std::int64_t first = std::min(ticks, period);
    for (std::int64_t i = 0; i < first; ++i) Step(false);
    for (std::int64_t i = (ticks - first) % period; i > 0; --i) Step(false);
    return;
  }
  if (amount == 0) return;
  // Far enough from the ends that none of the step's sums can overflow.
  const std::int64_t cw = ClientRect().width();
  const std::int64_t quiet = QuietTicks(ScrollOffset, amount, kIntegerMin + cw + ring + 1, kIntegerMax, ticks);
  ScrollOffset = static_cast<Integer>(ScrollOffset + quiet * amount);
  for (ticks -= quiet; ticks > 0; --ticks) Step(false);
}

// Between two turns the offset moves by the amount on every tick; the tick
// that turns (or overflows) runs as a step. From a turn to the right the
// motion repeats once it reaches an offset it turned at before, which takes
// at most two rounds, so whole rounds are skipped.
void TMarquee::CatchUpBounce(std::int64_t ticks) {
  std::vector<std::pair<Integer, std::int64_t>> turns;  // offset at a turn to the right, ticks left
  while (ticks > 0) {
    const std::int64_t cw = ClientRect().width();
    const std::int64_t text = Metrics().horizontalAdvance(scroll_text_);
    const std::int64_t amount = scroll_amount_;
    const bool back = BounceBack;
    const std::int64_t quiet =
        back ? QuietTicks(BounceOffset, -amount, 1, kIntegerMax, ticks)
             : QuietTicks(BounceOffset, amount, std::max(kIntegerMin, kIntegerMin - text),
                          std::min({kIntegerMax, kIntegerMax - text, cw - text - 1}), ticks);
    BounceOffset = static_cast<Integer>(BounceOffset + quiet * (back ? -amount : amount));
    ticks -= quiet;
    if (ticks == 0) break;
    Step(false);
    --ticks;
    if (!back || BounceBack) continue;
    const auto seen = std::find_if(turns.begin(), turns.end(), [](const auto& turn) { return turn.first == BounceOffset; });
    if (seen != turns.end()) {
      ticks %= seen->second - ticks;
      turns.clear();
    } else {
      turns.emplace_back(BounceOffset, ticks);
    }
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
  RotateScrollBuffer(cw);

  const TRect rect{CheckedSub(cw, ScrollOffset), 0, cw, ClientRect().height()};
  if (PutServerScrollFrame()) return;
  PutFrame(ScrollBuffer, rect, kLineFormat);
}

// Characters that lie wholly left of the client area go to the end of the
// buffer, and the text is drawn that much further right, so that it runs on
// without a jump. With a ScrollAmount wider than the characters at the front
// one character per step would fall behind for ever; so as many move as have
// passed the edge, and whole turns of the buffer, which bring back the same
// buffer, are taken off first, so a step does at most one turn of work.
// A buffer whose characters have no width has nothing that could leave.
void TMarquee::RotateScrollBuffer(int client_width) {
  const int ring = RingWidth();
  if (ring <= 0) return;
  Integer excess = CheckedSub(ScrollOffset, client_width);
  if (excess > ring) {
    const Integer turns = (excess - 1) / ring;
    ScrollOffset -= turns * ring;
    excess -= turns * ring;
  }
  for (qsizetype moved = 0; moved < ScrollBuffer.size(); ++moved) {
    const qsizetype length = FirstCharLength(ScrollBuffer);
    const int width = CharWidth(QStringView(ScrollBuffer).first(length));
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
  if (PutServerBlinkFrame(show)) return;
  PutFrame(show ? scroll_text_ : QString(), {0, 0, client.width(), client.height()}, kCentredFormat);
}

void TMarquee::BounceStep(bool Restart) {
  if (Restart) {
    BounceOffset = 0;
    BounceBack = false;
  }
  const QRect client = ClientRect();
  const TRect rect{BounceOffset, 0, client.width(), client.height()};
  const int text_width = Metrics().horizontalAdvance(scroll_text_);
  if (!BounceBack) {
    BounceOffset = CheckedAdd(BounceOffset, scroll_amount_);
    if (CheckedAdd(text_width, BounceOffset) >= client.width()) {
      BounceBack = true;
    }
  } else {
    BounceOffset = CheckedSub(BounceOffset, scroll_amount_);
    if (BounceOffset <= 0) BounceBack = false;
  }
  if (PutServerBounceFrame(rect.Left, text_width)) return;
  PutFrame(scroll_text_, rect, kLineFormat);
}

// Composes the frame off-screen and puts it on the screen in one piece. A
// frame nobody can see (no area, or the control or its window hidden) is not
// composed at all; the state has already advanced.
void TMarquee::PutFrame(const QString& text, const TRect& rect, unsigned format) {
  const QRect client = ClientRect();
  if (client.isEmpty() || !isVisible()) return;
  server_frame_shown_ = false;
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
  CatchUp();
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
        DropServerStrip();  // the colours may be drawn otherwise now
        SyncEnabled();
        break;
      case QEvent::PaletteChange:
      case QEvent::StyleChange:
        DropServerStrip();
        break;
      case QEvent::FontChange:
        CatchUp();  // with the font the missed ticks measured in
        canvas_font_ = platform::CanvasFont(font());
        metrics_.reset();
        buffer_width_ = -1;
        ring_width_ = -1;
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
  if (event->type() == QEvent::WinIdChange || event->type() == QEvent::ScreenChangeInternal) DropServerStrip();
  return QWidget::event(event);
}

}  // namespace orvadel::controls
