// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Helpers shared by the window tests: typing into fields as a user does and
// recording the failure boxes the program opens.
#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QScreen>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QWidget>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Orvadel.h"
#include "platform/MessageBox.h"

namespace orvadel::testing {

// The main window's ten calculation buttons, in the order of the form.
inline constexpr const char* kCalculationButtons[] = {"Button1", "Button3", "Button4", "Button5",  "Button6",
                                                      "Button7", "Button8", "Button9", "Button10", "Button11"};

// The main window the test made, found among the top-level windows.
inline TForm1* MainWindow() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* main = qobject_cast<TForm1*>(window)) return main;
  }
  qFatal("no main window");
}

struct RecordedBox {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  // The top-level windows that were enabled while the box was open.
  QStringList enabled_windows;
  // What the box drew, in which font, and what a screen reader read in it.
  QString drawn;
  QFont font;
  QString spoken;
  // Whether the box, frame included, lay on its screen's available area.
  bool on_screen = false;
  bool plain_text = false;
};

// Records every failure box and dismisses it with its OK button, as a user
// would after reading it.
class BoxRecorder {
 public:
  void Install() {
    platform::SetFailureBoxObserver([this](QMessageBox& box) {
      RecordedBox record;
      record.caption = box.windowTitle();
      record.text = platform::GivenText(box);
      record.icon = box.icon();
      for (QAbstractButton* button : box.buttons()) record.buttons << button->text();
      record.drawn = box.text();
      record.plain_text = box.textFormat() == Qt::PlainText;
      if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        record.font = label->font();
        if (QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(label)) {
          record.spoken = spoken->text(QAccessible::Name);
        }
      }
      record.on_screen = box.screen() && box.screen()->availableGeometry().contains(box.frameGeometry());
      for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != &box && window->isVisible() && window->isEnabled() && window->windowType() != Qt::ToolTip &&
            window->windowType() != Qt::Popup) {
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

// The error window's sentence for each error code, as the users read it.
inline constexpr std::pair<std::string_view, std::string_view> kErrorSentences[] = {
    {"ctg", "Котангенс от этого аргумента не определён"},
    {"csc", "Косеконс от этого аргумента не определён"},
    {"dlz", "Действительных корней нет!"},
    {"aiz", "Коэффицент при старшей степени не 0"},
    {"biz", "0 в степени не определён!"},
    {"mln", "a должно быть больше b"},
};

// The sentence for a code; a code that is not one of the eight ends the test.
inline QString SentenceOf(std::string_view code) {
  for (const auto& [known, sentence] : kErrorSentences) {
    if (known == code) return QString::fromUtf8(sentence.data(), qsizetype(sentence.size()));
  }
  qFatal("no error code %.*s", int(code.size()), code.data());
}

// Clicks into the field, selects what it holds and types the text.
inline void TypeInto(QWidget* field, const QString& text) {
  QTest::mouseClick(field, Qt::LeftButton);
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_Delete);
  if (!text.isEmpty()) QTest::keyClicks(field, text);
}

// Takes down a hint left showing by an earlier check at once
// (QToolTip::hideText only starts a fade of 300 ms), so that the next check
// sees its own hint come up rather than the old one still there.
inline bool HideHintNow() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->windowType() == Qt::ToolTip) window->hide();
  }
  return !QToolTip::isVisible();
}

// Runs this test program again as a child with ORVADEL_TEST_CHILD set to the
// scenario, for the cases that end the process; returns what it printed:
// the scenario's own report on standard output, Qt's warnings apart.
struct ChildRun {
  bool finished = false;
  QProcess::ExitStatus status = QProcess::CrashExit;
  int exit_code = -1;
  QString output;
  QString errors;
  // Everything, for the message of a failed check.
  QString Transcript() const { return output + "\n-- standard error:\n" + errors; }
};

inline ChildRun RunSelfAsChild(const QString& scenario) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("ORVADEL_TEST_CHILD", scenario);
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(), {});
  ChildRun run;
  run.finished = child.waitForFinished(60000);
  run.output = QString::fromUtf8(child.readAllStandardOutput());
  run.errors = QString::fromUtf8(child.readAllStandardError());
  run.status = child.exitStatus();
  run.exit_code = child.exitCode();
  return run;
}

}  // namespace orvadel::testing
