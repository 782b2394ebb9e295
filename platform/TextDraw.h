// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Text drawing with the original platform's format flags on a QPainter.
//
// Text runs are laid out with whole-pixel advances and without kerning or
// ligatures (see CanvasFont), so the width of a string is the sum of the
// widths of its characters: a line of text can be cut into characters and
// put together again without moving a pixel, which the marquee relies on.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

namespace orvadel::platform {

inline constexpr unsigned DT_LEFT = 0x0;
inline constexpr unsigned DT_CENTER = 0x1;
inline constexpr unsigned DT_RIGHT = 0x2;
inline constexpr unsigned DT_VCENTER = 0x4;
inline constexpr unsigned DT_WORDBREAK = 0x10;
inline constexpr unsigned DT_SINGLELINE = 0x20;
inline constexpr unsigned DT_EXPANDTABS = 0x40;
inline constexpr unsigned DT_NOPREFIX = 0x800;

// A rectangle by its edges; Right and Bottom are the first column and row
// outside it, so the width is Right - Left.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  constexpr int Width() const noexcept { return Right - Left; }
  constexpr int Height() const noexcept { return Bottom - Top; }
  constexpr bool IsEmpty() const noexcept { return Right <= Left || Bottom <= Top; }
  QRect ToQRect() const noexcept { return QRect(Left, Top, Width(), Height()); }
  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

// How the cells behind the text are treated: a solid brush fills them with
// its colour first, a clear one leaves what is there.
struct TextBrush {
  bool Solid = false;
  QColor Color;

  static TextBrush Clear() { return {}; }
  static TextBrush Filled(const QColor& color) { return {true, color}; }
};

// The font as a canvas draws with it: whole-pixel advances, no kerning, no
// ligatures. Measure with QFontMetrics of this font.
QFont CanvasFont(const QFont& font);

// The Qt text flags that match a combination of DT_ flags.
int QtTextFlags(unsigned format);

// Draws `text` in the painter's font and `color` into `rect`, clipped to it.
// Without DT_NOPREFIX an "&" underlines the next character and "&&" draws
// one "&". DT_VCENTER only has an effect together with DT_SINGLELINE. An
// empty rectangle draws nothing.
void DrawText(QPainter& painter, const QString& text, const TRect& rect, unsigned format, const QColor& color,
              const TextBrush& brush = TextBrush::Clear());

// The rectangle the text needs when drawn into `rect` with `format`: it keeps
// Left and Top; without DT_WORDBREAK the width is not limited. An empty text
// measures as one blank, so that an empty line still has a height.
TRect CalcTextRect(const QFont& font, const QString& text, const TRect& rect, unsigned format);

}  // namespace orvadel::platform
