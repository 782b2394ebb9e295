// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/TextDraw.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <limits>

namespace orvadel::platform {

QFont CanvasFont(const QFont& font) {
  QFont canvas = font;
  canvas.setKerning(false);
  canvas.setStyleStrategy(static_cast<QFont::StyleStrategy>(font.styleStrategy() | QFont::PreferNoShaping));
  canvas.setHintingPreference(QFont::PreferFullHinting);
  return canvas;
}

int QtTextFlags(unsigned format) {
  int flags = 0;
  if (format & DT_CENTER) {
    flags |= Qt::AlignHCenter;
  } else if (format & DT_RIGHT) {
    flags |= Qt::AlignRight;
  } else {
    flags |= Qt::AlignLeft;
  }
  if (format & DT_SINGLELINE) {
    flags |= Qt::TextSingleLine;
    flags |= (format & DT_VCENTER) ? Qt::AlignVCenter : Qt::AlignTop;
  } else {
    flags |= Qt::AlignTop;
    if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
  }
  if (format & DT_EXPANDTABS) flags |= Qt::TextExpandTabs;
  if (!(format & DT_NOPREFIX)) flags |= Qt::TextShowMnemonic;
  return flags;
}

namespace {

// Coordinates this far out only come from offsets that ran far past the
// surface; they are pulled in so that Qt's int rectangles cannot overflow.
constexpr qint64 kFarOut = qint64(1) << 24;

int Tame(qint64 coordinate) { return static_cast<int>(std::clamp(coordinate, -kFarOut, kFarOut)); }

bool IsPlainLine(const QString& text, unsigned format) {
  const bool prefixes = !(format & DT_NOPREFIX);
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x20 || (prefixes && u == u'&')) return false;
  }
  return true;
}

}  // namespace

void DrawText(QPainter& painter, const QString& text, const TRect& rect, unsigned format, const QColor& color,
              const TextBrush& brush) {
  if (rect.IsEmpty() || text.isEmpty()) return;
  const QFontMetrics metrics = painter.fontMetrics();
  const int flags = QtTextFlags(format);
  const QRect area(QPoint(Tame(rect.Left), Tame(rect.Top)),
                   QPoint(Tame(qint64(rect.Right) - 1), Tame(qint64(rect.Bottom) - 1)));
  QRect layout = area;
  int layout_flags = flags;
  if (format & DT_SINGLELINE) {
    // One line is placed as the original platform places it, with integer
    // halves rounded down, so that centred text lands on the same pixel.
    const qint64 line_height = metrics.height();
    qint64 top = rect.Top;
    if (format & DT_VCENTER) top = (qint64(rect.Top) + rect.Bottom - line_height) / 2;
    qint64 left = rect.Left;
    if (format & (DT_CENTER | DT_RIGHT)) {
      const qint64 text_width =
          painter.boundingRect(QRect(0, 0, 1 << 24, 1 << 12), Qt::TextSingleLine | (flags & Qt::TextShowMnemonic), text)
              .width();
      left = (format & DT_CENTER) ? (qint64(rect.Left) + rect.Right - text_width) / 2 : qint64(rect.Right) - text_width;
    }
    if (left < -kFarOut || left > kFarOut || top < -kFarOut || top > kFarOut) return;
    layout = QRect(static_cast<int>(left), static_cast<int>(top), 1 << 24, static_cast<int>(line_height));
    layout_flags = (flags & ~(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)) | Qt::AlignLeft | Qt::AlignTop;
  }
  painter.save();
  painter.setClipRect(area, Qt::IntersectClip);
  // A plain line (nothing for the layout engine to interpret) goes straight
  // to the glyph run, which is several times cheaper and draws the same
  // pixels; the marquee draws one on every tick.
  if ((format & DT_SINGLELINE) && !brush.Solid && IsPlainLine(text, format)) {
    painter.setPen(color);
    painter.drawText(QPoint(layout.left(), layout.top() + metrics.ascent()), text);
    painter.restore();
    return;
  }
  if (brush.Solid) {
    const QRect cells = painter.boundingRect(layout, layout_flags, text) & area & layout;
    painter.fillRect(cells, brush.Color);
  }
  painter.setPen(color);
  painter.drawText(layout, layout_flags | Qt::TextDontClip, text);
  painter.restore();
}

TRect CalcTextRect(const QFont& font, const QString& text, const TRect& rect, unsigned format) {
  const QFontMetrics metrics(CanvasFont(font));
  const bool wraps = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
  const int width = wraps ? std::max(rect.Width(), 0) : std::numeric_limits<int>::max() / 4;
  const int flags = QtTextFlags(format & ~(DT_CENTER | DT_RIGHT | DT_VCENTER));
  // An "&" alone counts as empty too: it only marks an accelerator.
  const bool blank = text.isEmpty() || (!(format & DT_NOPREFIX) && text == QLatin1String("&"));
  const QRect needed = metrics.boundingRect(QRect(0, 0, width, std::numeric_limits<int>::max() / 4), flags,
                                            blank ? text + QLatin1Char(' ') : text);
  // Qt counts the font's leading into a line; one line is as high as the
  // font, as the single-line drawing places it.
  const int height = needed.height() < 2 * metrics.lineSpacing() ? metrics.height() : needed.height();
  return {rect.Left, rect.Top, rect.Left + needed.width(), rect.Top + height};
}

}  // namespace orvadel::platform
