#include "platform/WindowBlocking.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>
#include <vector>

namespace orvadel::platform {
namespace {

// (window, control that had its focus), for the windows blocked now.
std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>>& RememberedFocus() {
  static std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> remembered;
  return remembered;
}

void ForgetGoneWindows() {
  auto& remembered = RememberedFocus();
  std::erase_if(remembered, [](const auto& entry) { return entry.first.isNull(); });
}

}  // namespace

void BlockWindow(QWidget& window) {
  ForgetGoneWindows();
  auto& remembered = RememberedFocus();
  std::erase_if(remembered, [&](const auto& entry) { return entry.first == &window; });
  // focusWidget() is the control that has the focus, or would get it back
  // when the window becomes active again.
  if (QWidget* control = window.focusWidget()) remembered.emplace_back(&window, control);
  window.setEnabled(false);
}

void UnblockWindow(QWidget& window) {
  ForgetGoneWindows();
  auto& remembered = RememberedFocus();
  QPointer<QWidget> control;
  const auto entry = std::find_if(remembered.begin(), remembered.end(),
                                  [&](const auto& e) { return e.first == &window; });
  if (entry != remembered.end()) {
    control = entry->second;
    remembered.erase(entry);
  }
  window.setEnabled(true);
  // A control hidden or disabled meanwhile cannot take the focus; Qt then
  // picks the first one in the tab order as usual.
  if (control && control->window() == &window && control->isEnabled() &&
      control->isVisibleTo(&window)) {
    control->setFocus(Qt::ActiveWindowFocusReason);
  }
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
