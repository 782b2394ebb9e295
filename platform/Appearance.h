// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// What the program takes from the desktop's appearance settings: the colour
// scheme and its contrast, the size of text, and whether things may move.
//
// Sources, read as the program starts and followed while it runs (all but
// the text size: Qt takes the scale of every window from QT_SCALE_FACTOR
// once, before the application object exists):
// - Qt's palette and colour scheme, as the platform theme gives them;
// - the desktop portal's org.freedesktop.appearance keys color-scheme,
//   contrast and reduced-motion, asked over the session bus (Qt 6.4 reads
//   none of them, and no Qt reads contrast or reduced-motion);
// - GNOME's settings: org.gnome.desktop.interface text-scaling-factor,
//   enable-animations and color-scheme, org.gnome.desktop.a11y.interface
//   high-contrast;
// - the X resource Xft.dpi, which Qt itself turns into the scale of every
//   window.
#pragma once

#include <QObject>
#include <QSize>
#include <optional>

class QApplication;
class QPalette;

namespace orvadel::platform {

struct DesktopAppearance {
  std::optional<bool> dark;  // unset: the desktop does not say
  bool high_contrast = false;
  bool reduced_motion = false;
  double text_scale = 1.0;  // GNOME's text-scaling-factor
};

// A window's size: what the program draws, in logical pixels, and the frame
// a window manager puts around it, in device pixels (window managers do not
// scale their frames with Qt).
struct WindowSize {
  QSize client;
  QSize frame;
};

// The factor QT_SCALE_FACTOR is given so that every window follows the
// desktop's text size yet fits: `wanted` (the text size the desktop asks,
// over what Qt applies on its own, `automatic`) lowered until `window`,
// scaled by wanted x automatic, fits into `area` (device pixels). Never
// below 1 / `automatic`: a window is not made smaller than without any
// scaling. An empty window or area sets no limit.
double FittingScale(double wanted, double automatic, const WindowSize& window, QSize area);

// Before the application object exists: where the desktop's text is larger
// than Qt would show it (GNOME's text scaling on Wayland, or beyond Xft.dpi
// on X11), or where Qt's own scaling makes `largest` too large for the X
// screen's work area, sets QT_SCALE_FACTOR so that every window is scaled
// as a whole and `largest` fits. A scale the user chose (QT_SCALE_FACTOR,
// QT_SCREEN_SCALE_FACTORS, QT_ENABLE_HIGHDPI_SCALING) is kept as it is.
void ScaleToDesktopText(const WindowSize& largest);

// Once the application object exists: reads the desktop's appearance and
// gives the application a dark or high-contrast palette where the desktop
// asks for one and Qt's own palette does not follow it. From then on the
// forms' fixed colours are drawn in palette roles (ResolveColor). Each later
// change of the scheme, contrast or motion is followed: the palette and the
// fixed colours of every open window change with it.
void FollowDesktopAppearance(QApplication& application);

// Tells of the desktop's appearance changing while the program runs, after
// FollowDesktopAppearance has taken the change in (Appearance() already
// says the new state).
class AppearanceChanges : public QObject {
  Q_OBJECT

 public:
  // The one object, a child of the application.
  static AppearanceChanges& Instance();

 signals:
  // The desktop asks for less motion (reduced), or no longer does.
  void reducedMotionChanged(bool reduced);
  // The scheme or contrast changed; every window is being painted again.
  void colorsChanged();

 private:
  using QObject::QObject;
};

// What FollowDesktopAppearance found (all defaults before it ran).
const DesktopAppearance& Appearance();

// Whether the desktop asks for less motion.
bool ReducedMotion();

// The palettes the program gives itself when the desktop asks for a scheme
// Qt's palette does not show.
QPalette DarkPalette();
QPalette HighContrastPalette(bool dark);

// Whether a palette shows light text on a dark window.
bool IsDarkPalette(const QPalette& palette);

}  // namespace orvadel::platform
