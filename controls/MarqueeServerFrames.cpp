// The marquee's frames on X11: columns of a strip the X server holds,
// copied onto the control's native window in one request each.
#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "controls/Marquee.h"
#include "controls/MarqueeDrawing.h"
#include "platform/X11Surface.h"

namespace orvadel::controls {

using marquee::FirstCharLength;
using marquee::kCentredFormat;
using marquee::kLineFormat;
using platform::ResolveColor;
using platform::TRect;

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

bool TMarquee::PutServerBounceFrame(int left, int text_width) {
  if (!ServerFramesPossible()) return false;
  const std::int64_t cw = ClientRect().width();
  const std::int64_t text = std::max(text_width, 0);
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

}  // namespace orvadel::controls
