#include "platform/WindowStates.h"

#include <QApplication>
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

const char* const kMinimiseWatched = "orvadelMinimiseWatched";

// Qt's Wayland title bar minimises the QWindow itself: the widget hears of
// it through no event, only through the QWindow's signal.
class MinimisedWindowCloser : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    QWindow* window = widget->windowHandle();
    if (!widget->isWindow() || !window || window->property(kMinimiseWatched).toBool()) return false;
    window->setProperty(kMinimiseWatched, true);
    connect(window, &QWindow::windowStateChanged, widget, [widget = QPointer<QWidget>(widget)](Qt::WindowState state) {
      Guard([&] {
        if (!widget || state != Qt::WindowMinimized) return;
        if (widget->windowFlags() & Qt::WindowMinimizeButtonHint) return;
        // Once the title bar's click is over.
        QTimer::singleShot(0, widget, [widget] {
          Guard([&] {
            if (widget && widget->isVisible()) widget->close();
          });
        });
      });
    });
    return false;
  }
};

}  // namespace

void KeepFixedWindowsUnmaximised(QApplication& application) {
  application.installEventFilter(new FixedWindowGuard(&application));
}

void OfferClosingOnly(QWidget& window) { window.setAttribute(Qt::WA_X11NetWmWindowTypeToolBar); }

void CloseWindowsMinimisedWithoutButton(QApplication& application) {
  application.installEventFilter(new MinimisedWindowCloser(&application));
}

}  // namespace orvadel::platform
