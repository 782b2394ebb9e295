// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/Colors.h"

#include <QApplication>
#include <QPalette>

namespace orvadel::platform {
namespace {

bool fixed_colors_follow = false;

}  // namespace

void SetFixedColorsFollowPalette(bool follow) { fixed_colors_follow = follow; }

bool FixedColorsFollowPalette() { return fixed_colors_follow; }

QColor ResolveColor(TColor color, const QPalette& palette) {
  if (!IsSystemColor(color)) {
    // The top byte of a fixed colour selects a palette entry on the original
    // platform's palette devices; on a true-colour surface it is ignored.
    const QColor fixed(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                       static_cast<int>((color >> 16) & 0xFF));
    if (!fixed_colors_follow) return fixed;
    return palette.color(QPalette::Active, qGray(fixed.rgb()) < 128 ? QPalette::WindowText : QPalette::Base);
  }
  // A system colour has one value, whatever the state of the control or of
  // its window: Qt's palette of a widget under a disabled window is in its
  // Disabled group, which would grey an enabled control. Only clGrayText is
  // the disabled look itself.
  const auto active = [&palette](QPalette::ColorRole role) { return palette.color(QPalette::Active, role); };
  switch (color & 0xFFu) {
    case 4:  // menu background
      return QApplication::palette("QMenu").color(QPalette::Active, QPalette::Window);
    case 5:
      return active(QPalette::Base);
    case 6:
      return active(QPalette::Shadow);
    case 7:  // menu text
      return QApplication::palette("QMenu").color(QPalette::Active, QPalette::WindowText);
    case 8:
      return active(QPalette::WindowText);
    case 13:
      return active(QPalette::Highlight);
    case 14:
      return active(QPalette::HighlightedText);
    case 15:  // the face of buttons, which is also the background of forms
      return active(QPalette::Window);
    case 16:
      return active(QPalette::Dark);
    case 17:
      return palette.color(QPalette::Disabled, QPalette::Text);
    case 18:
      return active(QPalette::ButtonText);
    case 20:
      return active(QPalette::Light);
    case 21:
      return active(QPalette::Shadow);
    case 22:
      return active(QPalette::Midlight);
    case 23:
      return active(QPalette::ToolTipText);
    case 24:
      return active(QPalette::ToolTipBase);
    default:
      return active(QPalette::Window);
  }
}

}  // namespace orvadel::platform
