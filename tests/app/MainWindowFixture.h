// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// What the tests of the main window share: the one main window they drive,
// made at the start and shown again before each test, the failure boxes it
// opened, and the ways to reach its controls.
#pragma once

#include <QClipboard>
#include <QCursor>
#include <QFontInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QProxyStyle>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QTextLayout>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <tuple>

#include "app/Orvadel.h"
#include "app/ProgramIcon.h"
#include "core/NumericText.h"
#include "platform/Application.h"
#include "platform/Hints.h"
#include "platform/MessageBox.h"
#include "platform/SpinEdit.h"
#include "tests/app/StoredForm.h"
#include "tests/app/TestSupport.h"
#include "ui_Errorfm.h"
#include "ui_Orvadel.h"
#include "windows/Errorfm.h"

using orvadel::TForm2;
using orvadel::testing::MainWindow;
using orvadel::testing::TypeInto;

namespace main_window_test {

inline const QString kOld = QStringLiteral("old");
inline const QStringList kOutputs = {"Edit2", "Edit4", "Edit7", "Edit8", "Edit11", "Edit12"};

template <class T = QWidget>
T* Control(const QString& name) {
  auto* widget = MainWindow()->findChild<T*>(name);
  if (!widget) qFatal("no control %s", qPrintable(name));
  return widget;
}

inline QString TextOf(const QString& name) {
  if (auto* edit = MainWindow()->findChild<QLineEdit*>(name)) return edit->text();
  if (auto* spin = MainWindow()->findChild<QAbstractSpinBox*>(name)) return spin->text();
  return Control<QLabel>(name)->text();
}

inline void Click(const QString& button) { QTest::mouseClick(Control(button), Qt::LeftButton); }

// Where a spin field's arrow buttons are, as its style draws them.
inline QPoint ArrowPoint(orvadel::platform::TSpinEdit* spin, QStyle::SubControl arrow) {
  QStyleOptionSpinBox option;
  option.initFrom(spin);
  option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxEditField;
  option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
  option.buttonSymbols = QAbstractSpinBox::UpDownArrows;
  option.frame = true;
  return spin->style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, spin).center();
}

// The application's style with the spin field's repeat ten times faster.
class QuickRepeatStyle : public QProxyStyle {
 public:
  static constexpr int kThreshold = 40;
  static constexpr int kRate = 10;
  QuickRepeatStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_SpinBox_ClickAutoRepeatThreshold) return kThreshold;
    if (hint == SH_SpinBox_ClickAutoRepeatRate) return kRate;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

}  // namespace main_window_test

using namespace main_window_test;

// The main window every test of a part drives: made once, shown and
// active again before each test, gone with its error window at the end.
struct MainWindowFixture {
  void Start() {
    recorder_.Install();
    // The program's entry gives every window the program icon this way.
    QApplication::setWindowIcon(orvadel::ProgramIcon());
    form_ = orvadel::CreateMainForm();
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }

  void Reset() {
    if (form_->ErrorWindow()) form_->ErrorWindow()->hide();
    form_->setEnabled(true);
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    recorder_.boxes.clear();
  }

  void Finish() {
    recorder_.Uninstall();
    const QPointer<QWidget> error_window = form_->ErrorWindow();
    form_.reset();
    QVERIFY(error_window.isNull());  // the error window went with its owner
  }

  std::unique_ptr<orvadel::TForm1> form_;
  orvadel::testing::BoxRecorder recorder_;
};
