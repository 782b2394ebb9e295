// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "windows/AboutPicture.h"

#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QtMath>
#include <algorithm>
#include <iterator>

namespace {
// Drawn by resources/make_prabout_image.py at each scale.
#include "resources/prabout_image.xpm"
#include "resources/prabout_image_125.xpm"
#include "resources/prabout_image_150.xpm"
#include "resources/prabout_image_175.xpm"
#include "resources/prabout_image_200.xpm"
#include "resources/prabout_image_250.xpm"
#include "resources/prabout_image_300.xpm"
}  // namespace

namespace orvadel {
namespace {

// Picks a bitmap for a device pixel ratio and keeps a label showing the matching one.
// ShowAboutPicture attaches a PictureKeeper, which draws at once and then filters the label's
// events, calling AboutPicture again when the ratio has changed.
constexpr int kSize = 32;

struct Drawn {
  qreal scale;
  const char* const* xpm;
};

// Must stay in ascending scale: AboutPicture takes the first entry that is large enough.
constexpr Drawn kDrawn[] = {
    {1.0, prabout_image_xpm},      {1.25, prabout_image_125_xpm}, {1.5, prabout_image_150_xpm},
    {1.75, prabout_image_175_xpm}, {2.0, prabout_image_200_xpm},  {2.5, prabout_image_250_xpm},
    {3.0, prabout_image_300_xpm},
};

class PictureKeeper : public QObject {
 public:
  // The label owns the keeper as its parent, so the reference cannot outlive it.
  explicit PictureKeeper(QLabel& label) : QObject(&label), label_(label) {
    Update();
    label.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &label_ && (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
                               || event->type() == QEvent::DevicePixelRatioChange
#endif
                               )) {
      Update();
    }
    // False lets the label handle the event itself too.
    return false;
  }

 private:
  void Update() {
    const qreal ratio = label_.devicePixelRatioF();
    if (ratio == drawn_for_) return;
    drawn_for_ = ratio;
    label_.setPixmap(AboutPicture(ratio));
  }

  QLabel& label_;
  // No real ratio is 0, so the first Update always draws.
  qreal drawn_for_ = 0;
};

}  // namespace

QPixmap AboutPicture(qreal device_pixel_ratio) {
  const qreal ratio = device_pixel_ratio > 0 ? device_pixel_ratio : 1.0;
  const int pixels = std::max(kSize, qRound(kSize * ratio));
  // Stands when no bitmap is large enough: ratio 4 needs 128 pixels, so the 96-pixel one is
  // enlarged.
  const Drawn* chosen = &kDrawn[std::size(kDrawn) - 1];
  for (const Drawn& drawn : kDrawn) {
    if (qRound(kSize * drawn.scale) >= pixels) {
      chosen = &drawn;
      break;
    }
  }
  QPixmap picture(chosen->xpm);
  if (picture.width() != pixels) {
    picture = picture.scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  }
  // Uses the rounded size, not the ratio, to stay exactly 32 logical pixels wide: 1.1 gives 35
  // pixels and 35/32.
  picture.setDevicePixelRatio(qreal(pixels) / kSize);
  return picture;
}

void ShowAboutPicture(QLabel& label) { new PictureKeeper(label); }

}  // namespace orvadel
