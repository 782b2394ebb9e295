// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// What the parts of the marquee share: the text formats of its frames, how
// the buffer is cut into characters, and the measure of a font.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <QStringView>
#include <optional>

#include "controls/MarqueeState.h"
#include "platform/TextDraw.h"

class QPaintDevice;

namespace orvadel::controls::marquee {

inline constexpr unsigned kLineFormat = platform::DT_SINGLELINE | platform::DT_VCENTER;
inline constexpr unsigned kCentredFormat = platform::DT_SINGLELINE | platform::DT_VCENTER | platform::DT_CENTER;

// The first character of a text, a surrogate pair counting as one.
inline qsizetype FirstCharLength(QStringView text) {
  return text.size() >= 2 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate() ? 2 : 1;
}

// Widths in one marquee's font. The buffer is measured again only when it
// was filled or emptied, or the font changed: characters measure the same
// wherever they stand (see CanvasFont), so a rotation keeps its width.
class TFontMeasure final : public TTextMeasure {
 public:
  void setFont(const QFont& font, const QPaintDevice* device);
  const QFontMetrics& Metrics();
  int TextWidth(const QString& text) override { return Metrics().horizontalAdvance(text); }
  int CharWidth(QStringView character) override;
  int BufferWidth(const QString& buffer, unsigned long generation) override;
  int RingWidth(const QString& buffer, unsigned long generation) override;

 private:
  QFont font_;
  const QPaintDevice* device_ = nullptr;
  std::optional<QFontMetrics> metrics_;
  int buffer_width_ = -1;
  unsigned long generation_ = 0;
  qsizetype length_ = 0;
  int ring_width_ = -1;
};

}  // namespace orvadel::controls::marquee
