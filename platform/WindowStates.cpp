// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/WindowStates.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/Guard.h"

namespace orvadel::platform {
namespace {

constexpr Qt::WindowStates kEnlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

class FixedWindowGuard : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::WindowStateChange || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || window->minimumSize() != window->maximumSize()) return false;
    if (!(window->windowState() & kEnlarged)) return false;
    // After the change has reached everyone who follows it.
    QTimer::singleShot(0, window, [window = QPointer<QWidget>(window)] {
      Guard([&] {
        if (window) window->setWindowState(window->windowState() & ~kEnlarged);
      });
    });
    return false;
  }
};

}  // namespace

void KeepFixedWindowsUnmaximised(QApplication& application) {
  application.installEventFilter(new FixedWindowGuard(&application));
}

}  // namespace orvadel::platform
