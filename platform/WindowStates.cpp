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
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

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

// openbox names itself on the window its _NET_SUPPORTING_WM_CHECK points
// to, as every window manager of the freedesktop rules does.
bool OpenboxManagesWindows() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return false;
  const auto atom = [connection](const char* name) {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  };
  const auto property = [connection](xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
    return std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, name, type, 0, 64), nullptr),
        &std::free);
  };
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const auto check = property(root, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
  if (!check || check->format != 32 || xcb_get_property_value_length(check.get()) < 4) return false;
  const xcb_window_t manager = *static_cast<const xcb_window_t*>(xcb_get_property_value(check.get()));
  const auto name = property(manager, atom("_NET_WM_NAME"), atom("UTF8_STRING"));
  if (!name || name->format != 8) return false;
  const QByteArray named(static_cast<const char*>(xcb_get_property_value(name.get())),
                         xcb_get_property_value_length(name.get()));
  return named == "Openbox";
}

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
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  // Other window managers go by the Motif hints, and treat a toolbar as a
  // toolbar: out of the task bar and of Alt+Tab, where a pupil looks for
  // the window that holds the main one disabled.
  static const bool openbox = OpenboxManagesWindows();
  if (!openbox) return;
  window.setAttribute(Qt::WA_X11NetWmWindowTypeToolBar);
  window.winId();
  if (QWindow* handle = window.windowHandle()) handle->installEventFilter(new ActivateOnClick(&window));
}

void KeepWaylandTitleBarsHarmless(QApplication& application) {
  application.installEventFilter(new WaylandTitleBarGuard(&application));
}

}  // namespace orvadel::platform
