#include "FailureDisplay.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "Application.h"
#include "Guard.h"
#include "MessageBox.h"
#include "WindowBlocking.h"
#include "core/FloatEnv.h"
#include "core/Types.h"

namespace orvadel::platform {
namespace {

FailureBoxObserver& Observer() {
  static FailureBoxObserver observer;
  return observer;
}

int open_boxes = 0;

// The windows a box has to block: visible, enabled program windows. Popups
// and tooltips are not windows the user works in, and other boxes already
// block themselves.
std::vector<QPointer<QWidget>> WindowsToBlock() {
  std::vector<QPointer<QWidget>> windows;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isWindow() || !window->isVisible() || !window->isEnabled()) continue;
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop) continue;
    if (qobject_cast<QMessageBox*>(window)) continue;
    windows.emplace_back(window);
  }
  return windows;
}

// Ends whatever mouse operation is in progress, so that no grab or open menu
// outlives the failure that interrupted it.
void CancelMouseOperations() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  for (int guard = 0; guard < 16; ++guard) {
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup) break;
    popup->close();
  }
}

}  // namespace

QString FailureBoxText(const std::string& message) {
  std::string text = message;
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
    text += '.';
  }
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void SetFailureBoxObserver(FailureBoxObserver observer) { Observer() = std::move(observer); }

int OpenFailureBoxes() { return open_boxes; }

void ShowMessageBox(const QString& caption, const QString& text, QMessageBox::Icon icon) {
  // Once the program is ending nobody is left to read the box.
  if (Halting()) return;

  // Only the windows that were enabled are disabled, so that exactly those
  // come back; a window already disabled by another window stays so.
  QPointer<QWidget> active = QApplication::activeWindow();
  const std::vector<QPointer<QWidget>> blocked = WindowsToBlock();
  for (const auto& window : blocked) BlockWindow(*window);

  // The box blocks input by the windows disabled above, not by Qt's
  // modality: Qt drops close requests to windows under a modal one, and
  // closing the main window must end the program whatever is open.
  QMessageBox box(icon, caption, text, QMessageBox::Ok);
  box.setWindowModality(Qt::NonModal);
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

void ShowFailureBox(const QString& text) {
  ShowMessageBox(ApplicationTitle(), text, QMessageBox::Critical);
}

void HandleException(std::exception_ptr failure) noexcept {
  // A failure that escapes while the floating-point unit holds raised flags
  // must not leak them into the next calculation.
  SetDefaultFloatingPointSettings();
  try {
    CancelMouseOperations();
    std::string message;
    try {
      std::rethrow_exception(failure);
    } catch (const Exception& e) {
      message = e.Message();
    } catch (const std::exception& e) {
      message = e.what();
    } catch (...) {
      message.clear();
    }
    ShowFailureBox(FailureBoxText(message));
  } catch (...) {
    // Nothing sensible is left to report to; the program goes on.
  }
  SetDefaultFloatingPointSettings();
}

}  // namespace orvadel::platform
