// Helpers shared by the window tests: typing into fields as a user does and
// recording the failure boxes the program opens.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <vector>

#include "platform/FailureDisplay.h"

namespace orvadel::testing {

struct RecordedBox {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  // The top-level windows that were enabled while the box was open.
  QStringList enabled_windows;
};

// Records every failure box and dismisses it with its OK button, as a user
// would after reading it.
class BoxRecorder {
 public:
  void Install() {
    platform::SetFailureBoxObserver([this](QMessageBox& box) {
      RecordedBox record;
      record.caption = box.windowTitle();
      record.text = box.text();
      record.icon = box.icon();
      for (QAbstractButton* button : box.buttons()) record.buttons << button->text();
      for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != &box && window->isVisible() && window->isEnabled() &&
            window->windowType() != Qt::ToolTip && window->windowType() != Qt::Popup) {
          record.enabled_windows << window->objectName();
        }
      }
      boxes.push_back(record);
      if (QAbstractButton* ok = box.button(QMessageBox::Ok)) ok->click();
    });
  }
  void Uninstall() { platform::SetFailureBoxObserver({}); }

  std::vector<RecordedBox> boxes;
};

// Clicks into the field, selects what it holds and types the text.
inline void TypeInto(QWidget* field, const QString& text) {
  QTest::mouseClick(field, Qt::LeftButton);
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_Delete);
  if (!text.isEmpty()) QTest::keyClicks(field, text);
}

}  // namespace orvadel::testing
