// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Colours as the program stores and compares them: 32-bit values, either a
// fixed colour 0x00BBGGRR or a system colour 0x80000000 + the index of an
// entry of the user's colour scheme. A system colour is turned into a QColor
// only when something is drawn, so a palette change shows at the next paint,
// and a system colour never equals the fixed colour it happens to show.
#pragma once

#include <QColor>
#include <cstdint>

class QPalette;

namespace orvadel::platform {

using TColor = std::uint32_t;

inline constexpr TColor kSystemColorFlag = 0x80000000u;

inline constexpr TColor clBlack = 0x000000u;
inline constexpr TColor clNavy = 0x800000u;
inline constexpr TColor clBlue = 0xFF0000u;
inline constexpr TColor clWhite = 0xFFFFFFu;

inline constexpr TColor clMenu = kSystemColorFlag + 4;
inline constexpr TColor clWindow = kSystemColorFlag + 5;
inline constexpr TColor clWindowFrame = kSystemColorFlag + 6;
inline constexpr TColor clMenuText = kSystemColorFlag + 7;
inline constexpr TColor clWindowText = kSystemColorFlag + 8;
inline constexpr TColor clBtnFace = kSystemColorFlag + 15;
inline constexpr TColor clBtnShadow = kSystemColorFlag + 16;
inline constexpr TColor clGrayText = kSystemColorFlag + 17;
inline constexpr TColor clBtnText = kSystemColorFlag + 18;
inline constexpr TColor clBtnHighlight = kSystemColorFlag + 20;
inline constexpr TColor cl3DDkShadow = kSystemColorFlag + 21;
inline constexpr TColor cl3DLight = kSystemColorFlag + 22;
inline constexpr TColor clInfoText = kSystemColorFlag + 23;
inline constexpr TColor clInfoBk = kSystemColorFlag + 24;

constexpr bool IsSystemColor(TColor color) noexcept { return (color & 0xFF000000u) == kSystemColorFlag; }

// A fixed colour from red, green and blue.
constexpr TColor RGBColor(int red, int green, int blue) noexcept {
  return static_cast<TColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

// The colour to draw with. System colours come from `palette` (the palette of
// the widget being drawn), the menu colours from the application's menu
// palette. An unknown system index gives the window background. Fixed
// colours are themselves, unless they follow the palette (below).
QColor ResolveColor(TColor color, const QPalette& palette);

// Under a dark or high-contrast scheme a fixed colour, chosen for a light
// one, would be unreadable: while this is on, a dark fixed colour is drawn
// in the palette's window text colour and a light one in its base colour.
// The values themselves, and their comparisons, stay as they are.
void SetFixedColorsFollowPalette(bool follow);
bool FixedColorsFollowPalette();

}  // namespace orvadel::platform
