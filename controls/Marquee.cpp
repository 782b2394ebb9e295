#include "Marquee.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

#include "platform/Bevel.h"
#include "platform/Guard.h"
#include "platform/X11Surface.h"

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

// The first character of a text, a surrogate pair counting as one.
qsizetype FirstCharLength(QStringView text) {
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

void TMarquee::setFontColor(TColor color) {
  if (color == font_color_) return;
  font_color_ = color;
  FontChanged();
}

void TMarquee::setFontPixelSize(int pixels) {
  if (pixels <= 0 || pixels == font().pixelSize()) return;
  QFont changed = font();
  changed.setPixelSize(pixels);
  setFont(changed);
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
  if (!BounceBack) {
    BounceOffset = CheckedAdd(BounceOffset, scroll_amount_);
    if (CheckedAdd(Metrics().horizontalAdvance(scroll_text_), BounceOffset) >= client.width()) {
      BounceBack = true;
    }
  } else {
    BounceOffset = CheckedSub(BounceOffset, scroll_amount_);
    if (BounceOffset <= 0) BounceBack = false;
  }
  if (PutServerBounceFrame(rect.Left)) return;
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

void TMarquee::setServerFrames(bool allowed) {
  if (allowed == server_frames_allowed_) return;
  server_frames_allowed_ = allowed;
  DropServerStrip();
}

void TMarquee::DropServerStrip() {
  strip_key_.reset();
  strip_usable_ = false;
  if (surface_) surface_->Release();
}

TMarquee::StripKey TMarquee::CurrentStripKey() {
  StripKey key;
  key.style = scroll_style_;
  key.text = scroll_style_ == ssScroll ? QString() : scroll_text_;
  key.font_generation = font_generation_;
  key.client = ClientRect().size();
  key.ratio = devicePixelRatioF();
  key.paper = ResolveColor(color_, palette()).rgb();
  key.ink = ResolveColor(font_color_, palette()).rgb();
  key.window = internalWinId();
  return key;
}

// The server's copy serves only whole device pixels, on a native X11
// window that exists; the strip is rendered when what it shows changed.
bool TMarquee::ServerFramesPossible() {
  if (!server_frames_allowed_ || !isVisible() || ClientRect().isEmpty()) return false;
  if (!testAttribute(Qt::WA_NativeWindow) || !testAttribute(Qt::WA_WState_Created)) return false;
  const qreal ratio = devicePixelRatioF();
  if (ratio != std::floor(ratio)) return false;
  const StripKey key = CurrentStripKey();
  if (strip_key_ && *strip_key_ == key && (!strip_usable_ || (surface_ && surface_->Holds(*this)))) {
    return strip_usable_;
  }
  strip_key_ = key;
  if (!surface_) surface_ = std::make_unique<platform::X11Surface>();
  switch (scroll_style_) {
    case ssScroll:
      strip_usable_ = BuildScrollStrip();
      break;
    case ssBlink:
      strip_usable_ = BuildBlinkStrip();
      break;
    case ssBounce:
      strip_usable_ = BuildBounceStrip();
      break;
  }
  if (!strip_usable_) surface_->Release();
  return strip_usable_;
}

namespace {

bool HasOtherPixels(const QImage& image, const QColor& color) {
  const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
  const QRgb wanted = color.rgb();
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      if (row[x] != wanted) return true;
    }
  }
  return false;
}

}  // namespace

QImage TMarquee::BlankStrip(int width) const {
  const qreal ratio = devicePixelRatioF();
  QImage strip(QSize(qCeil(width * ratio), qCeil(ClientRect().height() * ratio)), QImage::Format_RGB32);
  strip.setDevicePixelRatio(ratio);
  strip.fill(ResolveColor(color_, palette()));
  return strip;
}

// Text as PutFrame draws it, so that the columns of the strip are the
// pixels of the frames.
void TMarquee::DrawStripText(QImage& strip, const QString& text, const TRect& rect, unsigned format) const {
  if (text.isEmpty()) return;
  QPainter painter(&strip);
  painter.setFont(canvas_font_);
  platform::DrawText(painter, text, rect, format, ResolveColor(font_color_, palette()));
}

// ssScroll: Color for a client width, then the buffer again and again. A
// frame is the client width of columns from the buffer's distance run: its
// offset plus the widths of the characters it is rotated by against the
// buffer the strip was made from. Whether the buffer rotated by r
// characters and drawn alone gives the same pixels as the columns from the
// r-th character on is checked for every r; a text whose glyphs reach into
// their neighbours where that shows fails the check, and its frames go
// through Qt.
bool TMarquee::BuildScrollStrip() {
  const int cw = ClientRect().width();
  const int ch = ClientRect().height();
  const int buffer_width = BufferWidth();
  const int ring = RingWidth();
  if (ScrollBuffer.isEmpty() || ring <= 0 || buffer_width != ring) return false;
  std::vector<qsizetype> starts;
  strip_starts_.clear();
  int run = 0;
  for (qsizetype i = 0; i < ScrollBuffer.size();) {
    const qsizetype length = FirstCharLength(QStringView(ScrollBuffer).mid(i));
    starts.push_back(i);
    strip_starts_.push_back(run);
    run += CharWidth(QStringView(ScrollBuffer).mid(i, length));
    i += length;
  }
  constexpr std::int64_t kCheckBudget = 4'000'000;  // pixels rendered for the check
  if (std::int64_t(starts.size()) * buffer_width > kCheckBudget) return false;
  // Frames take columns up to 2 cw + ring, the check up to cw + 2 ring.
  const std::int64_t width = std::int64_t(cw) + ring + std::max(cw, ring);
  if (width * devicePixelRatioF() > 0x7FFF) return false;

  QImage strip = BlankStrip(static_cast<int>(width));
  QString copies;
  for (std::int64_t covered = 0; covered < cw + 2 * std::int64_t(ring); covered += ring) copies += ScrollBuffer;
  DrawStripText(strip, copies, {cw, 0, static_cast<int>(width), ch}, kLineFormat);

  // Each rotation drawn alone, with a client width of room after it: the
  // frames where the buffer ends inside the client area show Color there,
  // so glyphs must not reach past its end for the strip to serve them.
  const qreal ratio = devicePixelRatioF();
  const QColor paper = ResolveColor(color_, palette());
  strip_tail_plain_ = true;
  for (std::size_t r = 0; r < starts.size(); ++r) {
    const QString rotated = ScrollBuffer.mid(starts[r]) + ScrollBuffer.left(starts[r]);
    QImage alone = BlankStrip(buffer_width + cw);
    DrawStripText(alone, rotated, {0, 0, buffer_width + cw, ch}, kLineFormat);
    // Once a character has rotated, the buffer's start lies left of the
    // client area: its first column, where the neighbour in the strip may
    // reach, is never shown.
    const int hidden = r == 0 ? 0 : qRound(ratio);
    const int body = qRound(buffer_width * ratio) - hidden;
    const QImage columns =
        strip.copy(QRect(qRound((cw + strip_starts_[r]) * ratio) + hidden, 0, body, alone.height()));
    if (columns.convertToFormat(QImage::Format_RGB32) !=
        alone.copy(QRect(hidden, 0, body, alone.height())).convertToFormat(QImage::Format_RGB32)) {
      return false;
    }
    const QImage tail = alone.copy(QRect(hidden + body, 0, alone.width() - hidden - body, alone.height()));
    strip_tail_plain_ = strip_tail_plain_ && !HasOtherPixels(tail, paper);
  }
  strip_buffer_ = ScrollBuffer;
  strip_char_starts_ = std::move(starts);
  strip_rotation_ = 0;
  return surface_->Upload(*this, strip);
}

bool TMarquee::PutServerScrollFrame() {
  if (!ServerFramesPossible()) return false;
  const std::int64_t cw = ClientRect().width();
  const std::int64_t ring = RingWidth();
  const std::optional<std::size_t> rotated = StripRotation();
  if (!rotated) {
    // Not the buffer the strip shows, in any rotation: filled anew.
    strip_key_.reset();
    if (!ServerFramesPossible()) return false;
    return PutServerScrollFrame();
  }
  std::int64_t run = std::int64_t(ScrollOffset) + strip_starts_[*rotated];
  if (run < 0) return false;
  if (run >= cw + ring) run = cw + (run - cw) % ring;
  // Past the buffer's end the frame shows Color: the columns of the text,
  // then some of the plain ones the strip starts with.
  const std::int64_t text = cw - ScrollOffset + BufferWidth();
  if (text >= cw) return ShowServerColumns(run);
  if (!strip_tail_plain_ || text <= 0) return false;
  const qreal ratio = devicePixelRatioF();
  const int text_pixels = qRound(text * ratio);
  const QRect client = ClientRect();
  surface_->Show({{qRound(run * ratio), text_pixels}, {0, qCeil(client.width() * ratio) - text_pixels}},
                 qRound(client.x() * ratio), qRound(client.y() * ratio));
  server_frame_shown_ = true;
  return true;
}

// By how many characters ScrollBuffer is rotated against the strip's
// buffer; a step rotates it by one or a few, so the search starts where
// the last one ended.
std::optional<std::size_t> TMarquee::StripRotation() {
  const qsizetype size = strip_buffer_.size();
  if (ScrollBuffer.size() != size || strip_char_starts_.empty()) return std::nullopt;
  const QStringView now(ScrollBuffer);
  const QStringView made(strip_buffer_);
  const std::size_t count = strip_char_starts_.size();
  for (std::size_t tried = 0; tried < count; ++tried) {
    const std::size_t r = (strip_rotation_ + tried) % count;
    const qsizetype start = strip_char_starts_[r];
    if (now.first(size - start) == made.sliced(start) && now.sliced(size - start) == made.first(start)) {
      strip_rotation_ = r;
      return r;
    }
  }
  return std::nullopt;
}

// ssBlink: the frame with the text, then the plain one.
bool TMarquee::BuildBlinkStrip() {
  const int cw = ClientRect().width();
  if (2.0 * cw * devicePixelRatioF() > 0x7FFF) return false;
  QImage strip = BlankStrip(2 * cw);
  DrawStripText(strip, scroll_text_, {0, 0, cw, ClientRect().height()}, kCentredFormat);
  return surface_->Upload(*this, strip);
}

bool TMarquee::PutServerBlinkFrame(bool show) {
  if (!ServerFramesPossible()) return false;
  return ShowServerColumns(show ? 0 : ClientRect().width());
}

// ssBounce: Color for a client width, the text, and Color again for a
// client width, so that every position from the text's start at the right
// edge to its end at the left edge is a client width of columns.
bool TMarquee::BuildBounceStrip() {
  const int cw = ClientRect().width();
  const std::int64_t text = std::max(Metrics().horizontalAdvance(scroll_text_), 0);
  const std::int64_t width = 2 * std::int64_t(cw) + text;
  if (width * devicePixelRatioF() > 0x7FFF) return false;
  QImage strip = BlankStrip(static_cast<int>(width));
  DrawStripText(strip, scroll_text_, {cw, 0, static_cast<int>(width), ClientRect().height()}, kLineFormat);
  return surface_->Upload(*this, strip);
}

bool TMarquee::PutServerBounceFrame(int left) {
  if (!ServerFramesPossible()) return false;
  const std::int64_t cw = ClientRect().width();
  const std::int64_t text = std::max(Metrics().horizontalAdvance(scroll_text_), 0);
  if (left < -text) return false;
  return ShowServerColumns(left >= cw ? 0 : cw - left);
}

bool TMarquee::ShowServerColumns(std::int64_t strip_x) {
  const qreal ratio = devicePixelRatioF();
  const QRect client = ClientRect();
  surface_->Show({{static_cast<int>(strip_x * ratio), qCeil(client.width() * ratio)}},
                 qRound(client.x() * ratio), qRound(client.y() * ratio));
  server_frame_shown_ = true;
  return true;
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
        FontChanged();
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
    UpdateParking();
    const bool own = !shown_before_ || !visible_seen_;
    shown_before_ = true;
    visible_seen_ = true;
    if (own) WindowPosChanged();
  });
}

void TMarquee::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  platform::Guard([this] {
    UpdateParking();
    if (VisibleSetting() || !visible_seen_) return;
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
