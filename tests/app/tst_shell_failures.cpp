// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The application shell's failure display: the period rule, the failure box
// and the windows it blocks, and the last-resort report.
#include "tests/app/ShellFixture.h"

class ShellFailuresTest : public QObject, ShellFixture {
  Q_OBJECT

 private slots:
  void init() {
    recorder_.boxes.clear();
    recorder_.Install();
  }
  void cleanup() { recorder_.Uninstall(); }

  void periodRule_data();
  void periodRule();
  void failureBoxBlocksExactlyTheEnabledWindows();
  void failureInsideFailureBoxOpensSecondBox();
  void allocationFailureIsOutOfMemory();
  void failureReleasesMouseGrab();
  void blockedWindowHandsOnActivationAndClose();
  void failureBoxStandsAboveItsOwner_data();
  void failureBoxStandsAboveItsOwner();
  void lastResortText_data();
  void lastResortText();
};

// clang-format off
void ShellFailuresTest::periodRule_data() {
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("shown");
  QTest::newRow("ends in a letter") << "Stack overflow" << "Stack overflow.";
  QTest::newRow("ends in a period") << "Done." << "Done.";
  QTest::newRow("empty") << "" << "";
  QTest::newRow("quote") << "'abc' is not a valid integer value" << "'abc' is not a valid integer value.";
  QTest::newRow("ends in a quote") << "bad 'x'" << "bad 'x'";
  QTest::newRow("exclamation") << "Stop!" << "Stop!";
  QTest::newRow("parenthesis") << "(none)" << "(none)";
  QTest::newRow("blank") << "space " << "space ";
  QTest::newRow("comma") << "a," << "a,";
  QTest::newRow("slash is above the period") << "a/" << "a/.";
  QTest::newRow("digit") << "code 7" << "code 7.";
  QTest::newRow("question mark") << "why?" << "why?.";
  QTest::newRow("Cyrillic letter") << "Ошибка" << "Ошибка.";
}
// clang-format on

void ShellFailuresTest::periodRule() {
  QFETCH(QString, message);
  QFETCH(QString, shown);
  // Through a real handler failure, as the program shows it.
  Guard([&] { throw EConvertError(message.toStdString()); });
  QCOMPARE(recorder_.boxes.size(), 1u);
  QCOMPARE(recorder_.boxes[0].text, shown);
  QCOMPARE(recorder_.boxes[0].caption, QStringLiteral("Orvadel"));
  QCOMPARE(recorder_.boxes[0].icon, QMessageBox::Critical);
  QCOMPARE(recorder_.boxes[0].buttons.size(), 1);
}

void ShellFailuresTest::failureBoxBlocksExactlyTheEnabledWindows() {
  QWidget working;
  working.setObjectName("working");
  QWidget blocked;
  blocked.setObjectName("blocked");
  QWidget hidden;
  working.show();
  blocked.show();
  blocked.setEnabled(false);
  working.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&working));

  Guard([] { throw EZeroDivide(kZeroDivideMessage); });
  QCOMPARE(recorder_.boxes.size(), 1u);
  QCOMPARE(recorder_.boxes[0].text, QStringLiteral("Floating point division by zero."));
  QVERIFY(recorder_.boxes[0].enabled_windows.isEmpty());
  QVERIFY(working.isEnabled());
  QVERIFY(!blocked.isEnabled());
  QVERIFY(hidden.isEnabled());
  QTRY_COMPARE(QApplication::activeWindow(), &working);
  QCOMPARE(OpenFailureBoxes(), 0);
}

void ShellFailuresTest::failureInsideFailureBoxOpensSecondBox() {
  // A tick failing while a box is open opens a second box on top.
  int depth_seen = 0;
  SetFailureBoxObserver([&](QMessageBox& box) {
    depth_seen = std::max(depth_seen, OpenFailureBoxes());
    recorder_.boxes.push_back({box.windowTitle(), GivenText(box), box.icon(), {}, {}, {}, {}, {}, false, false});
    if (recorder_.boxes.size() == 1) Guard([] { throw EOverflow(kOverflowMessage); });
    box.button(QMessageBox::Ok)->click();
  });
  Guard([] { throw EInvalidOp(kInvalidOpMessage); });
  QCOMPARE(recorder_.boxes.size(), 2u);
  QCOMPARE(recorder_.boxes[0].text, QStringLiteral("Invalid floating point operation."));
  QCOMPARE(recorder_.boxes[1].text, QStringLiteral("Floating point overflow."));
  QCOMPARE(depth_seen, 2);
  QCOMPARE(OpenFailureBoxes(), 0);
}

// Running out of memory in our own code shows the same box as a calculation
// refused for want of room.
void ShellFailuresTest::allocationFailureIsOutOfMemory() {
  Guard([] { throw std::bad_alloc(); });
  QCOMPARE(recorder_.boxes.size(), 1u);
  QCOMPARE(recorder_.boxes[0].text, QStringLiteral("Out of memory."));
}

// A failure that interrupts a mouse operation ends it: behind the box no
// window keeps the mouse. (An open menu closes as well, but Qt itself closes
// it when the box comes up, so no check here could tell our part.)
void ShellFailuresTest::failureReleasesMouseGrab() {
  QWidget window;
  window.resize(200, 100);
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  window.grabMouse();
  QCOMPARE(QWidget::mouseGrabber(), &window);

  bool box_opened = false;
  QWidget* grabber_behind_box = &window;
  SetFailureBoxObserver([&](QMessageBox& box) {
    box_opened = true;
    grabber_behind_box = QWidget::mouseGrabber();
    box.button(QMessageBox::Ok)->click();
  });
  // A tick of ours fails in the middle of the drag.
  QTimer::singleShot(0, &window, [] { Guard([] { throw EOverflow(kOverflowMessage); }); });
  QTRY_VERIFY(box_opened);
  QCOMPARE(grabber_behind_box, nullptr);
  QCOMPARE(QWidget::mouseGrabber(), nullptr);
}

// A chain of blocking windows, as a failure box over an information window
// over the main window: the main window hands its activation and its close
// requests to the window at the end of the chain, and to the next one in
// turn once that one is gone.
void ShellFailuresTest::blockedWindowHandsOnActivationAndClose() {
  QWidget main_window;
  QWidget information;
  QWidget box;
  for (QWidget* window : {&main_window, &information, &box}) window->show();
  BlockWindow(main_window, information);
  BlockWindow(information, box);
  QCOMPARE(BlockingWindow(main_window), &box);
  QCOMPARE(BlockingWindow(information), &box);
  QCOMPARE(BlockingWindow(box), nullptr);

  for (QWidget* blocked : {&main_window, &information}) {
    QSignalSpy focus_moves(qApp, &QGuiApplication::focusWindowChanged);
    blocked->activateWindow();
    QTRY_VERIFY(!focus_moves.isEmpty() && focus_moves.first().at(0).value<QWindow*>() == blocked->windowHandle());
    QTRY_COMPARE(QApplication::activeWindow(), &box);
    QVERIFY(!blocked->close());
    QVERIFY(blocked->isVisible());
  }

  box.hide();
  UnblockWindow(information);
  QCOMPARE(BlockingWindow(main_window), &information);
  main_window.activateWindow();
  QTRY_COMPARE(QApplication::activeWindow(), &information);
  information.hide();
  UnblockWindow(main_window);
  QCOMPARE(BlockingWindow(main_window), nullptr);
  QVERIFY(main_window.close());
}

// clang-format off
void ShellFailuresTest::failureBoxStandsAboveItsOwner_data() {
  QTest::addColumn<bool>("otherActive");
  QTest::addColumn<QString>("owner");
  QTest::newRow("the active window") << true << "other";
  QTest::newRow("the main window when none is active") << false << "main";
}
// clang-format on

// The box is transient for its owner without being the owner's child: the
// owner is disabled while the box is open, and the box must stay usable.
void ShellFailuresTest::failureBoxStandsAboveItsOwner() {
  QFETCH(bool, otherActive);
  QFETCH(QString, owner);
  QWidget main_window;
  main_window.setObjectName("main");
  QWidget other;
  other.setObjectName("other");
  SetMainWindow(&main_window);
  main_window.show();
  other.show();
  if (otherActive) {
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
  } else {
    QApplication::setActiveWindow(nullptr);
    QVERIFY(!QApplication::activeWindow());
  }

  QString transient_for;
  bool box_enabled = false;
  bool parentless = false;
  SetFailureBoxObserver([&](QMessageBox& box) {
    const QWindow* parent = box.windowHandle() ? box.windowHandle()->transientParent() : nullptr;
    for (QWidget* window : {&main_window, &other}) {
      if (parent && window->windowHandle() == parent) transient_for = window->objectName();
    }
    box_enabled = box.isEnabled();
    parentless = box.parentWidget() == nullptr;
    box.button(QMessageBox::Ok)->click();
  });
  Guard([] { throw EInvalidOp(kInvalidOpMessage); });
  SetMainWindow(nullptr);
  QCOMPARE(transient_for, owner);
  QVERIFY(box_enabled);
  QVERIFY(parentless);
  QVERIFY(main_window.isEnabled());
  QVERIFY(other.isEnabled());
}

// clang-format off
void ShellFailuresTest::lastResortText_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("expected");
  QTest::newRow("conversion") << "convert"
                              << "Exception EConvertError in module orvadel at 00000000DEADBEEF.\n"
                                 "'x' is not a valid integer value.";
  QTest::newRow("message with period") << "period"
                                       << "Exception EOutOfMemory in module orvadel at 00000000DEADBEEF.\n"
                                          "Out of memory.";
  QTest::newRow("empty message") << "empty" << "Exception Exception in module orvadel at 00000000DEADBEEF.\n";
  QTest::newRow("question mark gets one") << "question"
                                          << "Exception Exception in module orvadel at 00000000DEADBEEF.\n"
                                             "why?.";
  QTest::newRow("standard library") << "std"
                                    << "Exception std::runtime_error in module orvadel at 00000000DEADBEEF.\n"
                                       "broken.";
}
// clang-format on

void ShellFailuresTest::lastResortText() {
  QFETCH(QString, kind);
  QFETCH(QString, expected);
  std::exception_ptr failure;
  if (kind == "convert") failure = std::make_exception_ptr(EConvertError("'x' is not a valid integer value"));
  if (kind == "period") failure = std::make_exception_ptr(EOutOfMemory("Out of memory."));
  if (kind == "empty") failure = std::make_exception_ptr(Exception(""));
  if (kind == "question") failure = std::make_exception_ptr(Exception("why?"));
  if (kind == "std") failure = std::make_exception_ptr(std::runtime_error("broken"));
  QCOMPARE(LastResortText(failure, "orvadel", reinterpret_cast<const void*>(0xDEADBEEF)), expected);
}

int main(int argc, char** argv) {
  Application application(argc, argv);
  SetApplicationTitle(QStringLiteral("Orvadel"));
  ShellFailuresTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_shell_failures.moc"
