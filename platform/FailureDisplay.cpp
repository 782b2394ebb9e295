#include "platform/FailureDisplay.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <new>

#include "core/FloatEnv.h"
#include "core/Memory.h"
#include "core/Types.h"
#include "platform/Application.h"
#include "platform/Guard.h"
#include "platform/MessageBox.h"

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

QString FailureBoxText(const std::string& message) {
  std::string text = message;
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
    text += '.';
  }
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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
    bool out_of_memory = false;
    try {
      std::rethrow_exception(failure);
    } catch (const EOutOfMemory& e) {
      message = e.Message();
      out_of_memory = true;
    } catch (const Exception& e) {
      message = e.Message();
    } catch (const std::bad_alloc&) {
      message = kOutOfMemoryMessage;
      out_of_memory = true;
    } catch (const std::exception& e) {
      message = e.what();
    } catch (...) {
      message.clear();
    }
    // The box and its drawing need memory of their own: the reserve makes
    // room for them (the next calculation takes it back).
    if (out_of_memory) ReleaseMemoryReserve();
    ShowFailureBox(FailureBoxText(message));
  } catch (...) {
    // Nothing sensible is left to report to; the program goes on.
  }
  SetDefaultFloatingPointSettings();
}

}  // namespace orvadel::platform
