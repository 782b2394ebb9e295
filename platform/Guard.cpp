#include "platform/Guard.h"

#include <QApplication>
#include <QWidget>
#include <string>

#include "core/FloatEnv.h"
#include "core/Types.h"
#include "platform/FailureDisplay.h"

namespace orvadel::platform {
namespace {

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
