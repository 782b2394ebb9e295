// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/Centring.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "platform/Guard.h"

namespace orvadel::platform {
namespace {

// The frame of the window mapped last: window managers decorate the
// program's windows alike, so it is the best guess for a window not yet
// mapped.
std::optional<QMargins>& LastFrameSeen() {
  static std::optional<QMargins> frame;
  return frame;
}

}  // namespace

TScreenCentring::TScreenCentring(QWidget& window) : QObject(&window), window_(window) {}

void TScreenCentring::Centre() {
  PlaceWith(frame_.value_or(LastFrameSeen().value_or(QMargins())));
  // Until the window's own frame is known, its first exposure tells it.
  QWindow* handle = window_.windowHandle();
  if (!frame_ && handle && handle != watched_) {
    handle->installEventFilter(this);
    watched_ = handle;
  }
}

void TScreenCentring::PlaceWith(const QMargins& frame) {
  QScreen* screen = window_.screen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QSize size = window_.size();
  const QSize whole = size.grownBy(frame);
  // The client area's place: the frame's top left corner plus the frame's
  // left and top parts.
  const QPoint client(area.x() + (area.width() - whole.width()) / 2 + frame.left(),
                      area.y() + (area.height() - whole.height()) / 2 + frame.top());
  placed_with_ = frame;
  window_.setGeometry(QRect(client, size));
}

bool TScreenCentring::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Expose) return false;
  Guard([&] {
    auto* handle = qobject_cast<QWindow*>(watched);
    if (!handle || !handle->isExposed()) return;
    const QMargins frame = handle->frameMargins();
    // No frame yet, or none at all without a window manager.
    if (frame.isNull()) return;
    frame_ = frame;
    LastFrameSeen() = frame;
    handle->removeEventFilter(this);
    watched_.clear();
    if (frame != placed_with_) PlaceWith(frame);
  });
  return false;
}

}  // namespace orvadel::platform
