#include "platform/MessageBox.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "platform/Application.h"
#include "platform/Guard.h"
#include "platform/WindowBlocking.h"

namespace orvadel::platform {
namespace {
int beeps = 0;

FailureBoxObserver& Observer() {
  static FailureBoxObserver observer;
  return observer;
}

int open_boxes = 0;

// The windows a box has to block: visible, enabled program windows, a box
// opened before this one included. Popups and tooltips are not windows the
// user works in.
std::vector<QPointer<QWidget>> WindowsToBlock() {
  std::vector<QPointer<QWidget>> windows;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isWindow() || !window->isVisible() || !window->isEnabled()) continue;
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop) continue;
    windows.emplace_back(window);
  }
  return windows;
}

}  // namespace

void SetFailureBoxObserver(FailureBoxObserver observer) { Observer() = std::move(observer); }

int OpenFailureBoxes() { return open_boxes; }

void ShowMessageBox(const QString& caption, const QString& text, QMessageBox::Icon icon) {
  // Once the program is ending nobody is left to read the box.
  if (Halting()) return;

  // Only the windows that were enabled are disabled, so that exactly those
  // come back; a window already disabled by another window stays so.
  QPointer<QWidget> active = QApplication::activeWindow();
  const std::vector<QPointer<QWidget>> blocked = WindowsToBlock();

  // The box blocks input by disabling the windows behind it, not by Qt's
  // modality, which would leave the window manager free to activate them.
  QMessageBox box(icon, caption, text, QMessageBox::Ok);
  box.setWindowModality(Qt::NonModal);
  for (const auto& window : blocked) BlockWindow(*window, box);
  // Without an owner the window manager lets a click on a blocked window
  // raise it above the box. A Qt parent would be disabled with the windows
  // it blocks, and the box with it.
  if (QWidget* owner = active ? active.data() : MainWindow()) KeepAbove(box, *owner);
  QEventLoop loop;
  QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
  if (Observer()) {
    QTimer::singleShot(0, &box, [&box] {
      Guard([&box] {
        if (auto& observer = Observer()) observer(box);
      });
    });
  }
  ++open_boxes;
  box.show();
  box.activateWindow();
  loop.exec();
  --open_boxes;

  for (const auto& window : blocked) {
    if (window) UnblockWindow(*window);
  }
  if (active && active->isVisible() && !Halting()) active->activateWindow();
}

void Beep() {
  ++beeps;
  QApplication::beep();
}

int BeepCount() { return beeps; }

}  // namespace orvadel::platform
