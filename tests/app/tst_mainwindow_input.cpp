// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Typing, dropping and pressing in the main window: the spin field's filter,
// clamping and arrows, text dropped into a field, Return and Enter on the
// focused button, and the hints.
#include "tests/app/MainWindowFixture.h"

class MainWindowInputTest : public QObject, MainWindowFixture {
  Q_OBJECT

 private slots:
  void initTestCase() { Start(); }
  void init() { Reset(); }
  void cleanupTestCase() { Finish(); }

  void droppedTextKeepsNoUndoHistory_data();
  void droppedTextKeepsNoUndoHistory();
  void spinFieldClampsWhenLeft_data();
  void spinFieldClampsWhenLeft();
  void spinFieldKeepsTextWhenFocusLeavesWindow_data();
  void spinFieldKeepsTextWhenFocusLeavesWindow();
  void spinFieldFiltersTyping_data();
  void spinFieldFiltersTyping();
  void spinFieldArrowKeys_data();
  void spinFieldArrowKeys();
  void spinFieldArrowButtons();
  void hintShowsTextUpToBar();
  void returnAndEnterPressFocusedButton_data();
  void returnAndEnterPressFocusedButton();
};

void MainWindowInputTest::droppedTextKeepsNoUndoHistory_data() {
  QTest::addColumn<int>("length");
  QTest::addColumn<bool>("undoable");
  QTest::newRow("a short text") << 4096 << true;
  QTest::newRow("1 MB") << (1 << 20) << false;
}

// A text dropped onto a field from another program: a long one would leave
// every character in the field's undo history for good, as a long paste
// would; it starts a fresh history instead.
void MainWindowInputTest::droppedTextKeepsNoUndoHistory() {
  QFETCH(int, length);
  QFETCH(bool, undoable);
  auto* field = Control<QLineEdit>("Edit3");
  field->setText(QStringLiteral("ab"));
  QVERIFY(!field->isUndoAvailable());
  QMimeData data;
  data.setText(QString(length, u'7'));
  const QPoint point(field->width() / 2, field->height() / 2);
  // As a drag from elsewhere comes: it enters the field, then drops.
  QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(field, &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(field, &drop);
  // Where it lands depends on how far the field has scrolled.
  const QString kept = QString(std::min(length, field->maxLength() - 2), u'7');
  const QString text = field->text();
  QVERIFY(text == u'a' + kept + u'b' || text == QStringLiteral("ab") + kept || text == kept + QStringLiteral("ab"));
  QCOMPARE(field->isUndoAvailable(), undoable);
}

// clang-format off
void MainWindowInputTest::spinFieldClampsWhenLeft_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("afterLeaving");
  QTest::newRow("0 becomes 1") << "0" << "1";
  QTest::newRow("70000 becomes 65535") << "70000" << "65535";
  QTest::newRow("-7 becomes 1") << "-7" << "1";
  QTest::newRow("65535 stays") << "65535" << "65535";
  QTest::newRow("+12 is an integer") << "+12" << "12";
  QTest::newRow("not an integer stays as typed") << "5,5" << "5,5";
  QTest::newRow("a lone sign stays") << "-" << "-";
  QTest::newRow("empty stays empty") << "" << "";
}
// clang-format on

void MainWindowInputTest::spinFieldClampsWhenLeft() {
  QFETCH(QString, typed);
  QFETCH(QString, afterLeaving);
  TypeInto(Control("SpinEdit1"), typed);
  QCOMPARE(TextOf("SpinEdit1"), typed);
  QTest::mouseClick(Control("Edit2"), Qt::LeftButton);
  QCOMPARE(TextOf("SpinEdit1"), afterLeaving);
}

// The field settles its text only when the user moves on to another
// control: a menu opened or another window brought to the front over it
// leave the text as typed.
// clang-format off
void MainWindowInputTest::spinFieldKeepsTextWhenFocusLeavesWindow_data() {
  QTest::addColumn<bool>("toMenu");
  QTest::newRow("the menu opened") << true;
  QTest::newRow("another window in front") << false;
}
// clang-format on

void MainWindowInputTest::spinFieldKeepsTextWhenFocusLeavesWindow() {
  QFETCH(bool, toMenu);
  auto* spin = Control<orvadel::platform::TSpinEdit>("SpinEdit1");
  TypeInto(spin, "70000");
  QVERIFY(spin->hasFocus());
  if (toMenu) {
    auto* menu = Control<QMenu>("N1");
    QTest::mouseClick(form_->menuBar(), Qt::LeftButton, {},
                      form_->menuBar()->actionGeometry(menu->menuAction()).center());
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QCOMPARE(spin->text(), QStringLiteral("70000"));
    menu->close();
  } else {
    QWidget other;
    other.show();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!spin->hasFocus());
    QCOMPARE(spin->text(), QStringLiteral("70000"));
  }
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  QCOMPARE(spin->text(), QStringLiteral("70000"));
  // Moving on to another control still settles it.
  QTest::mouseClick(Control("Edit2"), Qt::LeftButton);
  QCOMPARE(spin->text(), QStringLiteral("65535"));
}

// clang-format off
void MainWindowInputTest::spinFieldFiltersTyping_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("beeps");
  QTest::newRow("digits") << "123" << "123" << 0;
  QTest::newRow("letters refused") << "1a2b" << "12" << 2;
  QTest::newRow("comma is the separator") << "1,5" << "1,5" << 0;
  QTest::newRow("point is not") << "1.5" << "15" << 1;
  QTest::newRow("signs") << "+-" << "+-" << 0;
  QTest::newRow("blank refused") << "1 2" << "12" << 1;
}
// clang-format on

void MainWindowInputTest::spinFieldFiltersTyping() {
  QFETCH(QString, typed);
  QFETCH(QString, text);
  QFETCH(int, beeps);
  TypeInto(Control("SpinEdit1"), "");
  const int before = orvadel::platform::BeepCount();
  QTest::keyClicks(Control("SpinEdit1"), typed);
  QCOMPARE(TextOf("SpinEdit1"), text);
  QCOMPARE(orvadel::platform::BeepCount() - before, beeps);

  // Enter is refused with a beep too and leaves the text alone.
  QTest::keyClick(Control("SpinEdit1"), Qt::Key_Return);
  QTest::keyClick(Control("SpinEdit1"), Qt::Key_Enter);
  QCOMPARE(orvadel::platform::BeepCount() - before, beeps + 2);
  QCOMPARE(TextOf("SpinEdit1"), text);
  // Editing keys still work.
  QTest::keyClick(Control("SpinEdit1"), Qt::Key_Backspace);
  QCOMPARE(TextOf("SpinEdit1"), text.chopped(1));
  QCOMPARE(orvadel::platform::BeepCount() - before, beeps + 2);
}

// clang-format off
void MainWindowInputTest::spinFieldArrowKeys_data() {
  QTest::addColumn<QString>("start");
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("after");
  QTest::newRow("up") << "5" << int(Qt::Key_Up) << "6";
  QTest::newRow("down") << "5" << int(Qt::Key_Down) << "4";
  QTest::newRow("up at the top") << "65535" << int(Qt::Key_Up) << "65535";
  QTest::newRow("down at the bottom") << "1" << int(Qt::Key_Down) << "1";
  QTest::newRow("up from above the top") << "70000" << int(Qt::Key_Up) << "65535";
  QTest::newRow("up from no number") << "5,5" << int(Qt::Key_Up) << "2";
  QTest::newRow("down from no number") << "abc" << int(Qt::Key_Down) << "1";
  QTest::newRow("page up does not step") << "5" << int(Qt::Key_PageUp) << "5";
}
// clang-format on

void MainWindowInputTest::spinFieldArrowKeys() {
  QFETCH(QString, start);
  QFETCH(int, key);
  QFETCH(QString, after);
  auto* spin = Control<orvadel::platform::TSpinEdit>("SpinEdit1");
  spin->setFocus();
  spin->findChild<QLineEdit*>()->setText(start);
  QTest::keyClick(spin, Qt::Key(key));
  QCOMPARE(spin->text(), after);
}

void MainWindowInputTest::spinFieldArrowButtons() {
  auto* spin = Control<orvadel::platform::TSpinEdit>("SpinEdit1");
  TypeInto(spin, "10");
  const QPoint up = ArrowPoint(spin, QStyle::SC_SpinBoxUp);
  const QPoint down = ArrowPoint(spin, QStyle::SC_SpinBoxDown);
  QTest::mouseClick(spin, Qt::LeftButton, {}, up);
  QCOMPARE(spin->text(), QStringLiteral("11"));
  QTest::mouseClick(spin, Qt::LeftButton, {}, down);
  QTest::mouseClick(spin, Qt::LeftButton, {}, down);
  QCOMPARE(spin->text(), QStringLiteral("9"));
  TypeInto(spin, "65534");
  QTest::mouseClick(spin, Qt::LeftButton, {}, up);
  QTest::mouseClick(spin, Qt::LeftButton, {}, up);
  QCOMPARE(spin->text(), QStringLiteral("65535"));

  // Holding an arrow repeats the step, first after 400 ms, then every
  // 100 ms: the style tells Qt's spin box so. The hold itself runs under a
  // style with pauses ten times shorter, to take no time worth waiting for.
  QCOMPARE(spin->style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, spin), 400);
  QCOMPARE(spin->style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, spin), 100);
  QuickRepeatStyle quick;
  spin->setStyle(&quick);
  const auto restore = qScopeGuard([spin] { spin->setStyle(nullptr); });
  const QPoint held = ArrowPoint(spin, QStyle::SC_SpinBoxUp);
  TypeInto(spin, "100");
  QTest::mousePress(spin, Qt::LeftButton, {}, held);
  QTRY_VERIFY2(spin->text().toInt() >= 103, qPrintable(spin->text()));
  QTest::mouseRelease(spin, Qt::LeftButton, {}, held);
  const QString reached = spin->text();
  QSignalSpy steps(spin->findChild<QLineEdit*>(), &QLineEdit::textChanged);
  QVERIFY(!steps.wait(10 * quick.kRate));  // and stops on release
  QCOMPARE(spin->text(), reached);
}

void MainWindowInputTest::hintShowsTextUpToBar() {
  QWidget* button = Control("Button1");
  QCOMPARE(button->toolTip(), QStringLiteral("Факториал : 1*2*3*...*n"));
  auto ask_for_hint = [&] {
    const QPoint inside(10, 10);
    QHelpEvent event(QEvent::ToolTip, inside, button->mapToGlobal(inside));
    QCoreApplication::sendEvent(button, &event);
  };
  ask_for_hint();
  QTRY_VERIFY(QToolTip::isVisible());
  QCOMPARE(QToolTip::text(), QStringLiteral("Факториал : 1*2*3*...*n"));
  QToolTip::hideText();

  button->setToolTip("short|long help for the status line");
  QVERIFY(orvadel::testing::HideHintNow());
  ask_for_hint();
  QTRY_VERIFY(QToolTip::isVisible());
  QCOMPARE(QToolTip::text(), QStringLiteral("short"));
  button->setToolTip(QStringLiteral("Факториал : 1*2*3*...*n"));

  // Moving on to another hinted control while a hint shows: the next hint
  // comes after the short pause, for the control under the pointer.
  QWidget* other = Control("Button3");
  other->setToolTip("second");
  const QPoint inside(10, 10);
  QCursor::setPos(other->mapToGlobal(inside));
  QHelpEvent event(QEvent::ToolTip, inside, other->mapToGlobal(inside));
  QCoreApplication::sendEvent(other, &event);
  QVERIFY(!QToolTip::isVisible() || QToolTip::text() != "second");
  QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible() && QToolTip::text() == "second", 1000);
  QToolTip::hideText();
  other->setToolTip(QString());
}

// clang-format off
void MainWindowInputTest::returnAndEnterPressFocusedButton_data() {
  QTest::addColumn<QString>("focused");
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("pressed");  // empty: no button
  for (const char* button : orvadel::testing::kCalculationButtons) {
    QTest::addRow("Return on %s", button) << button << int(Qt::Key_Return) << button;
    QTest::addRow("Enter on %s", button) << button << int(Qt::Key_Enter) << button;
  }
  QTest::newRow("Return in a text field") << "Edit3" << int(Qt::Key_Return) << "";
  QTest::newRow("Enter in a text field") << "Edit3" << int(Qt::Key_Enter) << "";
  QTest::newRow("Return in a result field") << "Edit12" << int(Qt::Key_Return) << "";
  QTest::newRow("Return in the spin field") << "SpinEdit1" << int(Qt::Key_Return) << "";
}
// clang-format on

void MainWindowInputTest::returnAndEnterPressFocusedButton() {
  QFETCH(QString, focused);
  QFETCH(int, key);
  QFETCH(QString, pressed);
  std::vector<std::unique_ptr<QSignalSpy>> spies;
  QStringList names;
  for (QPushButton* button : form_->findChildren<QPushButton*>()) {
    spies.push_back(std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
    names << button->objectName();
  }
  QVERIFY(names.size() >= 10);
  Control(focused)->setFocus(Qt::TabFocusReason);
  QTRY_COMPARE(QApplication::focusWidget(),
               Control(focused)->focusProxy() ? Control(focused)->focusProxy() : Control(focused));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
  // Whatever the press started (a box, the error window) is over by now.
  QStringList clicked;
  for (size_t i = 0; i < spies.size(); ++i) {
    if (!spies[i]->isEmpty()) clicked << QString("%1 x%2").arg(names[i]).arg(spies[i]->size());
  }
  QCOMPARE(clicked, pressed.isEmpty() ? QStringList() : QStringList{pressed + " x1"});
}

int main(int argc, char** argv) {
  orvadel::platform::Application application(argc, argv);
  orvadel::platform::SetApplicationTitle(QStringLiteral("Orvadel"));
  MainWindowInputTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow_input.moc"
