// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/WindowBlocking.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "platform/Guard.h"

namespace orvadel::platform {
namespace {

struct BlockedWindow {
  QPointer<QWidget> window;
  // The control that had the window's focus when it was blocked.
  QPointer<QWidget> focus;
  QPointer<QWidget> blocker;
};

std::vector<BlockedWindow>& Blocked() {
  static std::vector<BlockedWindow> blocked;
  return blocked;
}

void ForgetGoneWindows() {
  std::erase_if(Blocked(), [](const BlockedWindow& entry) { return entry.window.isNull(); });
}

const BlockedWindow* EntryOf(const QWidget* window) {
  const auto& blocked = Blocked();
  const auto entry =
      std::find_if(blocked.begin(), blocked.end(), [&](const BlockedWindow& e) { return e.window == window; });
  return entry == blocked.end() ? nullptr : &*entry;
}

void BringForward(QWidget& window) {
  if (!window.isVisible()) return;
  window.raise();
  window.activateWindow();
}

// Sees the blocked windows' activation and close requests before they do.
// Qt disables a blocked window's input but still lets the window manager
// make it the active window, and still delivers its close requests.
class BlockedWindowGuard : public QObject {
 public:
  explicit BlockedWindowGuard(QObject* parent) : QObject(parent) {
    connect(qApp, &QGuiApplication::focusWindowChanged, this,
            [this](QWindow* window) { Guard([&] { FocusMoved(window); }); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Close || !watched->isWidgetType()) return false;
    bool refused = false;
    Guard([&] {
      QWidget* blocker = BlockingWindow(*static_cast<QWidget*>(watched));
      if (!blocker) return;
      event->ignore();
      refused = true;
      BringForward(*blocker);
    });
    return refused;
  }

 private:
  void FocusMoved(QWindow* window) {
    if (!window) return;
    QWidget* widget = nullptr;
    for (const BlockedWindow& entry : Blocked()) {
      if (entry.window && entry.window->windowHandle() == window) widget = entry.window;
    }
    if (!widget) return;
    // Once Qt has finished its own activation: the blocking window may be
    // gone by then, or the focus elsewhere.
    QTimer::singleShot(0, this, [widget = QPointer<QWidget>(widget)] {
      Guard([&] {
        if (!widget || QGuiApplication::focusWindow() != widget->windowHandle()) return;
        if (QWidget* blocker = BlockingWindow(*widget)) BringForward(*blocker);
      });
    });
  }
};

void InstallGuardOnce() {
  static QPointer<BlockedWindowGuard> guard;
  if (guard || !qApp) return;
  guard = new BlockedWindowGuard(qApp);
  qApp->installEventFilter(guard);
}

}  // namespace

void BlockWindow(QWidget& window, QWidget& blocker) {
  InstallGuardOnce();
  ForgetGoneWindows();
  auto& blocked = Blocked();
  std::erase_if(blocked, [&](const BlockedWindow& entry) { return entry.window == &window; });
  // focusWidget() is the control that has the focus, or would get it back
  // when the window becomes active again.
  blocked.push_back({&window, window.focusWidget(), &blocker});
  window.setEnabled(false);
}

void UnblockWindow(QWidget& window) {
  ForgetGoneWindows();
  auto& blocked = Blocked();
  QPointer<QWidget> control;
  const auto entry =
      std::find_if(blocked.begin(), blocked.end(), [&](const BlockedWindow& e) { return e.window == &window; });
  if (entry != blocked.end()) {
    control = entry->focus;
    blocked.erase(entry);
  }
  window.setEnabled(true);
  // A control hidden or disabled meanwhile cannot take the focus; Qt then
  // picks the first one in the tab order as usual.
  if (control && control->window() == &window && control->isEnabled() && control->isVisibleTo(&window)) {
    control->setFocus(Qt::ActiveWindowFocusReason);
  }
}

QWidget* BlockingWindow(const QWidget& window) {
  const BlockedWindow* entry = EntryOf(&window);
  if (!entry || window.isEnabled()) return nullptr;
  QWidget* blocker = nullptr;
  // Each step goes to a window shown later than the one before; the bound
  // only keeps a broken chain from looping.
  for (std::size_t step = 0; entry && entry->blocker && step <= Blocked().size(); ++step) {
    blocker = entry->blocker;
    entry = blocker->isEnabled() ? nullptr : EntryOf(blocker);
  }
  return blocker;
}

void KeepAbove(QWidget& window, QWidget& owner) {
  QWidget* owner_window = owner.window();
  owner_window->winId();
  window.winId();
  if (window.windowHandle() && owner_window->windowHandle()) {
    window.windowHandle()->setTransientParent(owner_window->windowHandle());
  }
}

}  // namespace orvadel::platform
