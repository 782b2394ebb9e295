// The marquee's frames on X11: columns of a strip the X server holds, copied
// onto the control's native window in one request each. The strip is
// rendered when what it shows changes; each Put… says false when the frame
// cannot go this way, and the control then composes it through Qt.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "controls/MarqueeState.h"
#include "platform/TextDraw.h"

class QWidget;

namespace orvadel::platform {
class X11Surface;
}

namespace orvadel::controls {

// What a frame is drawn with: the control's client area (in its window),
// device pixels per point, the font with a count of its changes, and the
// colours of the paper and the ink.
struct TMarqueeLook {
  QRect client;
  qreal ratio = 1;
  const QFont* font = nullptr;
  unsigned long font_generation = 0;
  QColor paper;
  QColor ink;
};

class TMarqueeStrip {
 public:
  enum class TKind : std::uint8_t { Scroll, Blink, Bounce };

  explicit TMarqueeStrip(QWidget& control);
  ~TMarqueeStrip();
  TMarqueeStrip(const TMarqueeStrip&) = delete;
  TMarqueeStrip& operator=(const TMarqueeStrip&) = delete;

  void setAllowed(bool allowed);
  // Forgets the strip: the next frame renders it anew.
  void Drop();
  // Whether the last frame went this way.
  bool Shown() const noexcept { return shown_; }
  void setShown(bool shown) noexcept { shown_ = shown; }

  bool PutScrollFrame(const TMarqueeLook& look, const TMarqueeState& state, TTextMeasure& measure);
  bool PutBlinkFrame(const TMarqueeLook& look, const QString& text, bool show);
  bool PutBounceFrame(const TMarqueeLook& look, const QString& text, int left, int text_width);

 private:
  struct TKey {
    TKind kind = TKind::Scroll;
    QString text;
    unsigned long font_generation = 0;
    QSize client;
    qreal ratio = 0;
    QRgb paper = 0;
    QRgb ink = 0;
    std::uintptr_t window = 0;
    friend bool operator==(const TKey&, const TKey&) = default;
  };
  bool Possible(TKind kind, const TMarqueeLook& look, const QString& text, const TMarqueeState* state,
                TTextMeasure* measure);
  bool BuildScroll(const TMarqueeLook& look, const TMarqueeState& state, TTextMeasure& measure);
  bool BuildBlink(const TMarqueeLook& look, const QString& text);
  bool BuildBounce(const TMarqueeLook& look, const QString& text);
  QImage Blank(const TMarqueeLook& look, int width) const;
  void DrawText(const TMarqueeLook& look, QImage& strip, const QString& text, const platform::TRect& rect,
                unsigned format) const;
  bool ShowColumns(const TMarqueeLook& look, std::int64_t strip_x);
  std::optional<std::size_t> Rotation(const QString& buffer);

  QWidget& control_;
  std::unique_ptr<platform::X11Surface> surface_;
  std::optional<TKey> key_;  // set once a build was tried
  bool usable_ = false;
  bool allowed_ = true;
  bool shown_ = false;
  // ssScroll: the buffer the strip was rendered from, where each of its
  // characters starts in it (in pixels and in the text), and the rotation
  // the buffer was last found in.
  QString buffer_;
  std::vector<int> starts_;
  std::vector<qsizetype> char_starts_;
  std::size_t rotation_ = 0;
  bool tail_plain_ = false;
};

}  // namespace orvadel::controls
