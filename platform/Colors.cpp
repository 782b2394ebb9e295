#include "Colors.h"

#include <QApplication>
#include <QPalette>

namespace orvadel::platform {

QColor ResolveColor(TColor color, const QPalette& palette) {
  if (!IsSystemColor(color)) {
    // The top byte of a fixed colour selects a palette entry on the original
    // platform's palette devices; on a true-colour surface it is ignored.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
  }
  switch (color & 0xFFu) {
    case 4:  // menu background
      return QApplication::palette("QMenu").color(QPalette::Active, QPalette::Window);
    case 5:
      return palette.color(QPalette::Base);
    case 6:
      return palette.color(QPalette::Shadow);
    case 7:  // menu text
      return QApplication::palette("QMenu").color(QPalette::Active, QPalette::WindowText);
    case 8:
      return palette.color(QPalette::WindowText);
    case 13:
      return palette.color(QPalette::Highlight);
    case 14:
      return palette.color(QPalette::HighlightedText);
    case 15:  // the face of buttons, which is also the background of forms
      return palette.color(QPalette::Window);
    case 16:
      return palette.color(QPalette::Dark);
    case 17:
      return palette.color(QPalette::Disabled, QPalette::Text);
    case 18:
      return palette.color(QPalette::ButtonText);
    case 20:
      return palette.color(QPalette::Light);
    case 21:
      return palette.color(QPalette::Shadow);
    case 22:
      return palette.color(QPalette::Midlight);
    case 23:
      return palette.color(QPalette::ToolTipText);
    case 24:
      return palette.color(QPalette::ToolTipBase);
    default:
      return palette.color(QPalette::Window);
  }
}

}  // namespace orvadel::platform
