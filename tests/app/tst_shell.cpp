// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// How the program starts and ends: each case runs this program again as a
// child process, since it ends it.
#include "tests/app/ShellFixture.h"

class ShellTest : public QObject, ShellFixture {
  Q_OBJECT

 private slots:
  void init() {
    recorder_.boxes.clear();
    recorder_.Install();
  }
  void cleanup() { recorder_.Uninstall(); }

  void childProcess_data();
  void childProcess();
};

// Each scenario reports on standard output what it saw on the way, the
// state it needs before it ends the program included; the report must be
// exactly the expected one, so a scenario whose precondition failed, or
// that ran on after the end, fails its row.
// clang-format off
void ShellTest::childProcess_data() {
  QTest::addColumn<QString>("scenario");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("report");
  QTest::newRow("failure before the loop")
      << "start-failure" << 1
      << "BOX|Application Error|Exception EConvertError in module tst_shell at <address>.\n"
         "'x' is not a valid integer value.|\n";
  QTest::newRow("closing the main window") << "close" << 0 << "MAIN WINDOW UP\nCLOSING\n";
  // A blocked main window refuses to close; once the window in front of it
  // is gone, it closes as before.
  QTest::newRow("closing behind the error window")
      << "close-behind-error" << 0 << "MAIN WINDOW UP\nERROR WINDOW UP\nREFUSED\nCLOSING\n";
  QTest::newRow("closing while a failure box is open")
      << "close-during-failure-box" << 0
      << "MAIN WINDOW UP\nBOX|Orvadel|Floating point overflow.|\nREFUSED\nCLOSING\n";
  QTest::newRow("quit request") << "quit" << 0 << "MAIN WINDOW UP\nQUITTING\n";
  // Before its window is up the program is not the active application.
  QTest::newRow("hints only while active")
      << "hints" << 0 << "INACTIVE: NO HINT\nMAIN WINDOW UP\nACTIVE: HINT Факториал : 1*2*3*...*n\nCLOSING\n";
}
// clang-format on

void ShellTest::childProcess() {
  QFETCH(QString, scenario);
  QFETCH(int, exitCode);
  QFETCH(QString, report);
  const orvadel::testing::ChildRun child = orvadel::testing::RunSelfAsChild(scenario);
  QVERIFY2(child.finished, qPrintable(child.Transcript()));
  QCOMPARE(child.status, QProcess::NormalExit);
  QVERIFY2(child.output == report, qPrintable(child.Transcript()));
  QCOMPARE(child.exit_code, exitCode);
}

namespace {

void Report(const QString& line) {
  std::puts(line.toUtf8().constData());
  std::fflush(stdout);
}

// The main window shown, usable and in front, as the scenarios need it.
void ReportMainWindow(TForm1* main_window) {
  const bool up = QTest::qWaitForWindowActive(main_window) && main_window->isVisible() && main_window->isEnabled();
  Report(up ? "MAIN WINDOW UP" : "MAIN WINDOW NOT UP");
}

// Asks for the hint of the factorial button as resting the pointer on it
// does, and reports whether one came up at once.
void ReportHint(QWidget* main_window) {
  QToolTip::hideText();
  QWidget* button = main_window->findChild<QWidget*>("Button1");
  const QPoint inside(10, 10);
  QHelpEvent event(QEvent::ToolTip, inside, button->mapToGlobal(inside));
  QCoreApplication::sendEvent(button, &event);
  const bool active = QGuiApplication::applicationState() == Qt::ApplicationActive;
  Report(QString(active ? "ACTIVE: " : "INACTIVE: ") +
         (QToolTip::isVisible() ? "HINT " + QToolTip::text() : "NO HINT"));
}

// A close request to the main window while the blocker is in front of it:
// refused, with the program still running and the blocker still there.
void ReportRefusedClose(QWidget* main_window, QWidget* blocker) {
  const bool closed = main_window->close();
  const bool refused = !closed && !Halting() && main_window->isVisible() && blocker->isVisible();
  Report(refused ? "REFUSED" : "NOT REFUSED");
}

int RunChild(const QByteArray& scenario, int argc, char** argv) {
  // The main window, once made, for the failure box's scenario.
  const auto made = std::make_shared<QPointer<TForm1>>();
  SetFailureBoxObserver([scenario, made](QMessageBox& box) {
    // The code address differs from build to build.
    QString text = GivenText(box);
    text.replace(QRegularExpression(" at [0-9A-F]{16}\\."), " at <address>.");
    Report("BOX|" + box.windowTitle() + "|" + text + "|");
    if (scenario == "close-during-failure-box") ReportRefusedClose(*made, &box);
    box.button(QMessageBox::Ok)->click();
  });
  return RunApplication(argc, argv, [scenario, made]() -> std::unique_ptr<QWidget> {
    SetApplicationTitle(QStringLiteral("Orvadel"));
    if (scenario == "start-failure") throw EConvertError("'x' is not a valid integer value");
    std::unique_ptr<TForm1> form = CreateMainForm();
    TForm1* main_window = form.get();
    *made = main_window;
    if (scenario == "hints") ReportHint(main_window);
    QTimer::singleShot(0, main_window, [main_window, scenario] {
      Guard([&] {
        ReportMainWindow(main_window);
        if (scenario == "hints") ReportHint(main_window);
        if (scenario == "quit") {
          Report("QUITTING");
          QCoreApplication::quit();
          return;
        }
        if (scenario == "close-behind-error") {
          main_window->ShowErrorWindow(ErrorCode::kCtg);
          TForm2* error_window = main_window->ErrorWindow();
          const bool up = error_window && error_window->isVisible() && !main_window->isEnabled();
          Report(up ? "ERROR WINDOW UP" : "ERROR WINDOW NOT UP");
          ReportRefusedClose(main_window, error_window);
          error_window->Controls().Button1->click();
        }
        if (scenario == "close-during-failure-box") {
          main_window->findChild<QLineEdit*>("Edit3")->setText("1E-4999");
          main_window->findChild<QPushButton*>("Button6")->click();
        }
        Report("CLOSING");
        main_window->close();
      });
      // Nothing of ours runs once the program is ending: a tick queued now
      // must never arrive.
      QTimer::singleShot(0, [] { Report("AFTER-HALT"); });
    });
    return form;
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (const QByteArray scenario = qgetenv("ORVADEL_TEST_CHILD"); !scenario.isEmpty()) {
    return RunChild(scenario, argc, argv);
  }
  Application application(argc, argv);
  SetApplicationTitle(QStringLiteral("Orvadel"));
  ShellTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_shell.moc"
