#include "controls/MarqueeStrip.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "controls/MarqueeDrawing.h"
#include "platform/X11Surface.h"

namespace orvadel::controls {

using marquee::FirstCharLength;
using marquee::kCentredFormat;
using marquee::kLineFormat;
using platform::TRect;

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

TMarqueeStrip::TMarqueeStrip(QWidget& control) : control_(control) {}

TMarqueeStrip::~TMarqueeStrip() = default;

void TMarqueeStrip::setAllowed(bool allowed) {
  if (allowed == allowed_) return;
  allowed_ = allowed;
  Drop();
}

void TMarqueeStrip::Drop() {
  key_.reset();
  usable_ = false;
  if (surface_) surface_->Release();
}

// The server's copy serves only whole device pixels, on a native X11
// window that exists; the strip is rendered when what it shows changed.
bool TMarqueeStrip::Possible(TKind kind, const TMarqueeLook& look, const QString& text, const TMarqueeState* state,
                             TTextMeasure* measure) {
  if (!allowed_ || !control_.isVisible() || look.client.isEmpty()) return false;
  if (!control_.testAttribute(Qt::WA_NativeWindow) || !control_.testAttribute(Qt::WA_WState_Created)) return false;
  if (look.ratio != std::floor(look.ratio)) return false;
  const TKey key{kind,
                 kind == TKind::Scroll ? QString() : text,
                 look.font_generation,
                 look.client.size(),
                 look.ratio,
                 look.paper.rgb(),
                 look.ink.rgb(),
                 static_cast<std::uintptr_t>(control_.internalWinId())};
  if (key_ && *key_ == key && (!usable_ || (surface_ && surface_->Holds(control_)))) return usable_;
  key_ = key;
  if (!surface_) surface_ = std::make_unique<platform::X11Surface>();
  switch (kind) {
    case TKind::Scroll:
      usable_ = BuildScroll(look, *state, *measure);
      break;
    case TKind::Blink:
      usable_ = BuildBlink(look, text);
      break;
    case TKind::Bounce:
      usable_ = BuildBounce(look, text);
      break;
  }
  if (!usable_) surface_->Release();
  return usable_;
}

QImage TMarqueeStrip::Blank(const TMarqueeLook& look, int width) const {
  QImage strip(QSize(qCeil(width * look.ratio), qCeil(look.client.height() * look.ratio)), QImage::Format_RGB32);
  strip.setDevicePixelRatio(look.ratio);
  strip.fill(look.paper);
  return strip;
}

// Text as the frames composed through Qt draw it, so that the columns of the
// strip are the pixels of the frames.
void TMarqueeStrip::DrawText(const TMarqueeLook& look, QImage& strip, const QString& text, const TRect& rect,
                             unsigned format) const {
  if (text.isEmpty()) return;
  QPainter painter(&strip);
  painter.setFont(*look.font);
  platform::DrawText(painter, text, rect, format, look.ink);
}

// ssScroll: the paper for a client width, then the buffer again and again. A
// frame is the client width of columns from the buffer's distance run: its
// offset plus the widths of the characters it is rotated by against the
// buffer the strip was made from. Whether the buffer rotated by r
// characters and drawn alone gives the same pixels as the columns from the
// r-th character on is checked for every r; a text whose glyphs reach into
// their neighbours where that shows fails the check, and its frames go
// through Qt.
bool TMarqueeStrip::BuildScroll(const TMarqueeLook& look, const TMarqueeState& state, TTextMeasure& measure) {
  const QString& buffer = state.ScrollBuffer();
  const int cw = look.client.width();
  const int ch = look.client.height();
  const int buffer_width = measure.BufferWidth(buffer, state.BufferGeneration());
  const int ring = measure.RingWidth(buffer, state.BufferGeneration());
  if (buffer.isEmpty() || ring <= 0 || buffer_width != ring) return false;
  std::vector<qsizetype> starts;
  starts_.clear();
  int run = 0;
  for (qsizetype i = 0; i < buffer.size();) {
    const qsizetype length = FirstCharLength(QStringView(buffer).mid(i));
    starts.push_back(i);
    starts_.push_back(run);
    run += std::max(measure.CharWidth(QStringView(buffer).mid(i, length)), 0);
    i += length;
  }
  constexpr std::int64_t kCheckBudget = 4'000'000;  // pixels rendered for the check
  if (std::int64_t(starts.size()) * buffer_width > kCheckBudget) return false;
  // Frames take columns up to 2 cw + ring, the check up to cw + 2 ring.
  const std::int64_t width = std::int64_t(cw) + ring + std::max(cw, ring);
  if (width * look.ratio > 0x7FFF) return false;

  QImage strip = Blank(look, static_cast<int>(width));
  QString copies;
  for (std::int64_t covered = 0; covered < cw + 2 * std::int64_t(ring); covered += ring) copies += buffer;
  DrawText(look, strip, copies, {cw, 0, static_cast<int>(width), ch}, kLineFormat);

  // Each rotation drawn alone, with a client width of room after it: the
  // frames where the buffer ends inside the client area show the paper
  // there, so glyphs must not reach past its end for the strip to serve them.
  const qreal ratio = look.ratio;
  tail_plain_ = true;
  for (std::size_t r = 0; r < starts.size(); ++r) {
    const QString rotated = buffer.mid(starts[r]) + buffer.left(starts[r]);
    QImage alone = Blank(look, buffer_width + cw);
    DrawText(look, alone, rotated, {0, 0, buffer_width + cw, ch}, kLineFormat);
    // Once a character has rotated, the buffer's start lies left of the
    // client area: its first column, where the neighbour in the strip may
    // reach, is never shown.
    const int hidden = r == 0 ? 0 : qRound(ratio);
    const int body = qRound(buffer_width * ratio) - hidden;
    const QImage columns = strip.copy(QRect(qRound((cw + starts_[r]) * ratio) + hidden, 0, body, alone.height()));
    if (columns.convertToFormat(QImage::Format_RGB32) !=
        alone.copy(QRect(hidden, 0, body, alone.height())).convertToFormat(QImage::Format_RGB32)) {
      return false;
    }
    const QImage tail = alone.copy(QRect(hidden + body, 0, alone.width() - hidden - body, alone.height()));
    tail_plain_ = tail_plain_ && !HasOtherPixels(tail, look.paper);
  }
  buffer_ = buffer;
  char_starts_ = std::move(starts);
  rotation_ = 0;
  return surface_->Upload(control_, strip);
}

bool TMarqueeStrip::PutScrollFrame(const TMarqueeLook& look, const TMarqueeState& state, TTextMeasure& measure) {
  if (!Possible(TKind::Scroll, look, {}, &state, &measure)) return false;
  const std::int64_t cw = look.client.width();
  const std::int64_t ring = measure.RingWidth(state.ScrollBuffer(), state.BufferGeneration());
  const std::optional<std::size_t> rotated = Rotation(state.ScrollBuffer());
  if (!rotated) {
    // Not the buffer the strip shows, in any rotation: filled anew.
    key_.reset();
    if (!Possible(TKind::Scroll, look, {}, &state, &measure)) return false;
    return PutScrollFrame(look, state, measure);
  }
  const std::int64_t offset = state.ScrollOffset();
  std::int64_t run = offset + starts_[*rotated];
  if (run < 0) return false;
  if (run >= cw + ring) run = cw + (run - cw) % ring;
  // Past the buffer's end the frame shows the paper: the columns of the
  // text, then some of the plain ones the strip starts with.
  const std::int64_t text = cw - offset + measure.BufferWidth(state.ScrollBuffer(), state.BufferGeneration());
  if (text >= cw) return ShowColumns(look, run);
  if (!tail_plain_ || text <= 0) return false;
  const qreal ratio = look.ratio;
  const int text_pixels = qRound(text * ratio);
  surface_->Show({{qRound(run * ratio), text_pixels}, {0, qCeil(look.client.width() * ratio) - text_pixels}},
                 qRound(look.client.x() * ratio), qRound(look.client.y() * ratio));
  shown_ = true;
  return true;
}

// By how many characters the buffer is rotated against the strip's buffer;
// a step rotates it by one or a few, so the search starts where the last one
// ended.
std::optional<std::size_t> TMarqueeStrip::Rotation(const QString& buffer) {
  const qsizetype size = buffer_.size();
  if (buffer.size() != size || char_starts_.empty()) return std::nullopt;
  const QStringView now(buffer);
  const QStringView made(buffer_);
  const std::size_t count = char_starts_.size();
  for (std::size_t tried = 0; tried < count; ++tried) {
    const std::size_t r = (rotation_ + tried) % count;
    const qsizetype start = char_starts_[r];
    if (now.first(size - start) == made.sliced(start) && now.sliced(size - start) == made.first(start)) {
      rotation_ = r;
      return r;
    }
  }
  return std::nullopt;
}

// ssBlink: the frame with the text, then the plain one.
bool TMarqueeStrip::BuildBlink(const TMarqueeLook& look, const QString& text) {
  const int cw = look.client.width();
  if (2.0 * cw * look.ratio > 0x7FFF) return false;
  QImage strip = Blank(look, 2 * cw);
  DrawText(look, strip, text, {0, 0, cw, look.client.height()}, kCentredFormat);
  return surface_->Upload(control_, strip);
}

bool TMarqueeStrip::PutBlinkFrame(const TMarqueeLook& look, const QString& text, bool show) {
  if (!Possible(TKind::Blink, look, text, nullptr, nullptr)) return false;
  return ShowColumns(look, show ? 0 : look.client.width());
}

// ssBounce: the paper for a client width, the text, and the paper again for
// a client width, so that every position from the text's start at the right
// edge to its end at the left edge is a client width of columns.
bool TMarqueeStrip::BuildBounce(const TMarqueeLook& look, const QString& text) {
  const int cw = look.client.width();
  const std::int64_t text_width = std::max(QFontMetrics(*look.font, &control_).horizontalAdvance(text), 0);
  const std::int64_t width = 2 * std::int64_t(cw) + text_width;
  if (width * look.ratio > 0x7FFF) return false;
  QImage strip = Blank(look, static_cast<int>(width));
  DrawText(look, strip, text, {cw, 0, static_cast<int>(width), look.client.height()}, kLineFormat);
  return surface_->Upload(control_, strip);
}

bool TMarqueeStrip::PutBounceFrame(const TMarqueeLook& look, const QString& text, int left, int text_width) {
  if (!Possible(TKind::Bounce, look, text, nullptr, nullptr)) return false;
  const std::int64_t cw = look.client.width();
  const std::int64_t width = std::max(text_width, 0);
  if (left < -width) return false;
  return ShowColumns(look, left >= cw ? 0 : cw - left);
}

bool TMarqueeStrip::ShowColumns(const TMarqueeLook& look, std::int64_t strip_x) {
  const qreal ratio = look.ratio;
  surface_->Show({{static_cast<int>(strip_x * ratio), qCeil(look.client.width() * ratio)}},
                 qRound(look.client.x() * ratio), qRound(look.client.y() * ratio));
  shown_ = true;
  return true;
}

}  // namespace orvadel::controls
