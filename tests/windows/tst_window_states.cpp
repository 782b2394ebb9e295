// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// A title bar's maximise (Qt's own title bars on Wayland offer it for every
// window) leaves every window of the program at its fixed size, and so does
// full screen; minimising the main window still minimises it. Under the
// offscreen platform, which takes every state it is asked for.
//
// A window without a minimise button that is minimised all the same (as
// Qt's Wayland title bar does, through the window's QWindow) is closed and
// gives its owner back its input; the main window, which has the button,
// stays open.
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QWindow>
#include <functional>
#include <iterator>
#include <utility>

#include "app/Orvadel.h"
#include "platform/Application.h"
#include "platform/WindowStates.h"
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
  void minimisedWithoutButtonCloses_data();
  void minimisedWithoutButtonCloses();
  void minimisedMainWindowStaysOpen();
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
  // Back at its size, the window is of fixed size to the window system again.
  QTRY_COMPARE(window->windowHandle()->maximumSize(), size);
}

void WindowStatesTest::mainWindowMinimises() {
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  form.setWindowState(Qt::WindowMinimized);
  QTest::qWait(50);
  QVERIFY(form.isMinimized());
}

void WindowStatesTest::minimisedWithoutButtonCloses_data() {
  QTest::addColumn<int>("window_index");  // in kWindows
  for (int i = 1; i < int(std::size(kWindows)); ++i) QTest::addRow("%s", kWindows[i].first) << i;
}

void WindowStatesTest::minimisedWithoutButtonCloses() {
  QFETCH(int, window_index);
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QWidget* window = kWindows[window_index].second(form);
  QVERIFY(window && window->isVisible() && window->windowHandle());
  QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
  const bool blocks_owner = !form.isEnabled();
  window->windowHandle()->setWindowState(Qt::WindowMinimized);
  QTRY_VERIFY(!window->isVisible());
  if (blocks_owner) QVERIFY(form.isEnabled());
}

void WindowStatesTest::minimisedMainWindowStaysOpen() {
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  form.windowHandle()->setWindowState(Qt::WindowMinimized);
  QTest::qWait(50);
  QVERIFY(form.isVisible());
}

}  // namespace
}  // namespace orvadel

int main(int argc, char** argv) {
  orvadel::platform::Application application(argc, argv);
  // The program does so on Wayland only; here under the offscreen platform.
  orvadel::platform::KeepWaylandTitleBarsHarmless(application);
  orvadel::WindowStatesTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_window_states.moc"
