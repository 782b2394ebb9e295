// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// A title bar's maximise (Qt's own title bars on Wayland offer it for every
// window) leaves every window of the program at its fixed size, and so does
// full screen; minimising the main window still minimises it. Under the
// offscreen platform, which takes every state it is asked for.
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <functional>
#include <iterator>
#include <utility>

#include "app/Orvadel.h"
#include "platform/Application.h"
#include "windows/Errorfm.h"
#include "windows/Faq.h"
#include "windows/authabout.h"
#include "windows/prabout.h"

namespace orvadel {
namespace {

class WindowStatesTest : public QObject {
  Q_OBJECT

 private slots:
  void stayAtTheirSize_data();
  void stayAtTheirSize();
  void mainWindowMinimises();
};

using Opener = std::function<QWidget*(TForm1&)>;

const std::pair<const char*, Opener> kWindows[] = {
    {"main window", [](TForm1& form) -> QWidget* { return &form; }},
    {"error window",
     [](TForm1& form) -> QWidget* {
       form.ShowErrorWindow(ErrorCode::kCtg);
       return form.ErrorWindow();
     }},
    {"About",
     [](TForm1& form) -> QWidget* {
       form.N2Click();
       return form.AboutWindow();
     }},
    {"author",
     [](TForm1& form) -> QWidget* {
       form.N3Click();
       return form.AuthorWindow();
     }},
    {"FAQ",
     [](TForm1& form) -> QWidget* {
       form.N5Click();
       return form.FaqWindow();
     }},
    {"a message box",
     [](TForm1& form) -> QWidget* {
       auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Orvadel"), QStringLiteral("Stack overflow."),
                                   QMessageBox::Ok, &form);
       box->show();
       return box;
     }},
};

void WindowStatesTest::stayAtTheirSize_data() {
  QTest::addColumn<int>("window_index");  // in kWindows
  QTest::addColumn<int>("state");
  for (int i = 0; i < int(std::size(kWindows)); ++i) {
    QTest::addRow("%s, maximised", kWindows[i].first) << i << int(Qt::WindowMaximized);
    QTest::addRow("%s, full screen", kWindows[i].first) << i << int(Qt::WindowFullScreen);
  }
}

void WindowStatesTest::stayAtTheirSize() {
  QFETCH(int, window_index);
  QFETCH(int, state);
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QWidget* window = kWindows[window_index].second(form);
  QVERIFY(window && window->isVisible());
  const QSize size = window->size();
  QCOMPARE(window->minimumSize(), window->maximumSize());
  window->setWindowState(window->windowState() | Qt::WindowState(state));
  QTRY_VERIFY(!(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)));
  QCOMPARE(window->size(), size);
}

void WindowStatesTest::mainWindowMinimises() {
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  form.setWindowState(Qt::WindowMinimized);
  QTest::qWait(50);
  QVERIFY(form.isMinimized());
}

}  // namespace
}  // namespace orvadel

int main(int argc, char** argv) {
  orvadel::platform::Application application(argc, argv);
  orvadel::WindowStatesTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_window_states.moc"
