// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/WindowStates.h"

#include <QApplication>
#include <QGuiApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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

// openbox gives a toolbar the focus when its title bar is clicked, not when
// its inside is: the window asks for it itself, as the window manager does
// for other windows. Its QWindow sees every click before the controls do.
class ActivateOnClick : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress) return false;
    Guard([&] {
      // Always: Qt may still count the window as focused when another
      // program's window has the focus.
      if (auto* window = qobject_cast<QWindow*>(watched)) window->requestActivate();
    });
    return false;
  }
};

const char* const kStatesWatched = "orvadelStatesWatched";

bool FixedSize(const QWidget& widget) { return widget.minimumSize() == widget.maximumSize(); }

// Qt's Wayland title bar changes the QWindow's state itself: the widget
// hears of a minimise through no event, only through the QWindow's signal,
// and of a maximise only once the compositor has answered it.
class WaylandTitleBarGuard : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    QWindow* window = widget->windowHandle();
    if (!widget->isWindow() || !window || window->property(kStatesWatched).toBool()) return false;
    window->setProperty(kStatesWatched, true);
    const QPointer<QWidget> guarded(widget);
    connect(window, &QWindow::windowStateChanged, widget, [guarded](Qt::WindowState state) {
      Guard([&] {
        if (guarded) StateChanged(*guarded, state);
      });
    });
    const auto resized = [guarded] {
      Guard([&] {
        if (guarded) Resized(*guarded);
      });
    };
    connect(window, &QWindow::widthChanged, widget, resized);
    connect(window, &QWindow::heightChanged, widget, resized);
    return false;
  }

 private:
  static void StateChanged(QWidget& widget, Qt::WindowState state) {
    QWindow* window = widget.windowHandle();
    if (state == Qt::WindowMinimized && !(widget.windowFlags() & Qt::WindowMinimizeButtonHint)) {
      // Once the title bar's click is over.
      QTimer::singleShot(0, &widget, [widget = QPointer<QWidget>(&widget)] {
        Guard([&] {
          if (widget && widget->isVisible()) widget->close();
        });
      });
    } else if ((state == Qt::WindowMaximized || state == Qt::WindowFullScreen) && window && FixedSize(widget)) {
      // The compositor sizes a maximised window itself and ends the
      // connection of a program that answers with another size (weston
      // does): the window takes the size it is given until it is back at
      // its own, which FixedWindowGuard asks for at once.
      window->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    } else if (state == Qt::WindowNoState) {
      // Some platforms resize the window before they report the state.
      Resized(widget);
    }
  }

  // The window is at its own size again only once the compositor has let
  // it go: a smaller maximum any earlier would shrink a window the
  // compositor still holds maximised.
  static void Resized(QWidget& widget) {
    QWindow* window = widget.windowHandle();
    if (!window || !FixedSize(widget) || window->maximumSize() == widget.maximumSize()) return;
    if (window->windowStates() & kEnlarged || window->size() != widget.maximumSize()) return;
    window->setMaximumSize(widget.maximumSize());
  }
};

}  // namespace

void KeepFixedWindowsUnmaximised(QApplication& application) {
  application.installEventFilter(new FixedWindowGuard(&application));
}

void OfferClosingOnly(QWidget& window) {
  window.setAttribute(Qt::WA_X11NetWmWindowTypeToolBar);
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  window.winId();
  if (QWindow* handle = window.windowHandle()) handle->installEventFilter(new ActivateOnClick(&window));
}

void KeepWaylandTitleBarsHarmless(QApplication& application) {
  application.installEventFilter(new WaylandTitleBarGuard(&application));
}

}  // namespace orvadel::platform
