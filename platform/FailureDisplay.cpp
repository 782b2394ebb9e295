#include "platform/FailureDisplay.h"

#include <QMessageBox>

#include "platform/Application.h"
#include "platform/FailurePeriods.h"
#include "platform/MessageBox.h"

namespace orvadel::platform {

QString FailureBoxText(const std::string& message) {
  std::string text = message;
  if (FailureBoxAppendsPeriod(text)) text += '.';
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void ShowFailureBox(const QString& text, std::optional<QuotedText> quoted) {
  ShowMessageBox(ApplicationTitle(), text, QMessageBox::Critical, quoted);
}

}  // namespace orvadel::platform
