// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The error window and the failure boxes the main window opens: what they
// say, how they block the main window, and where the focus goes after.
#include "tests/app/MainWindowFixture.h"

class MainWindowErrorsTest : public QObject, MainWindowFixture {
  Q_OBJECT

 private slots:
  void initTestCase() { Start(); }
  void init() { Reset(); }
  void cleanupTestCase() { Finish(); }

  void errorWindowBlocksMainWindow_data();
  void errorWindowBlocksMainWindow();
  void errorWindowKeepsOneObject();
  void errorWindowSentences_data();
  void errorWindowSentences();
  void failureBoxShowsAndProgramGoesOn();
  void failureBoxQuotesUserText_data();
  void failureBoxQuotesUserText();
  void twoFailuresInARow();
  void focusComesBackAfterFailureBox();
  void errorWindowClosesAndFocusComesBack_data();
  void errorWindowClosesAndFocusComesBack();
};

// Every code through the real window, each with its sentence.
// clang-format off
void MainWindowErrorsTest::errorWindowSentences_data() {
  QTest::addColumn<QString>("code");
  for (const auto& [code, sentence] : orvadel::testing::kErrorSentences) {
    const QString text = QString::fromUtf8(code.data(), qsizetype(code.size()));
    QTest::newRow(qPrintable(text)) << text;
  }
}
// clang-format on

void MainWindowErrorsTest::errorWindowSentences() {
  QFETCH(QString, code);
  const std::optional<orvadel::ErrorCode> error = orvadel::ErrorCodeFromText(code.toStdString());
  QVERIFY(error);
  form_->ShowErrorWindow(*error);
  TForm2* window = form_->ErrorWindow();
  QVERIFY(window && window->isVisible());
  QCOMPARE(window->Controls().Label1->text(), orvadel::testing::SentenceOf(code.toStdString()));
  QCOMPARE(window->Code(), *error);
  QTest::mouseClick(window->Controls().Button1, Qt::LeftButton);
  QVERIFY(form_->isEnabled());
}

// clang-format off
void MainWindowErrorsTest::errorWindowBlocksMainWindow_data() {
  QTest::addColumn<bool>("byButton");
  QTest::newRow("closed with Закрыть") << true;
  QTest::newRow("closed from the title bar") << false;
}
// clang-format on

void MainWindowErrorsTest::errorWindowBlocksMainWindow() {
  QFETCH(bool, byButton);
  TypeInto(Control("Edit3"), "0");
  Control<QLineEdit>("Edit4")->setText(kOld);
  Click("Button6");
  QVERIFY(form_->ErrorWindow() && form_->ErrorWindow()->isVisible());
  QCOMPARE(form_->ErrorWindow()->windowTitle(), QStringLiteral("Ошибка!"));
  QCOMPARE(form_->ErrorWindow()->size(), QSize(421, 70));
  QVERIFY(form_->ErrorWindow()->parentWidget() == nullptr);
  QVERIFY(!form_->isEnabled());
  QCOMPARE(form_->ErrorWindow()->windowHandle()->transientParent(), form_->windowHandle());
  if (const QByteArray dir = qgetenv("ORVADEL_SCREENSHOT_DIR"); !dir.isEmpty()) {
    form_->ErrorWindow()->grab().save(QString::fromLocal8Bit(dir) + "/error-window-offscreen.png");
  }

  // The blocked main window ignores clicks and typing.
  Click("Button4");
  QTest::keyClicks(Control("Edit3"), "5");
  QCOMPARE(TextOf("Edit4"), QString());
  QCOMPARE(TextOf("Edit3"), QStringLiteral("0"));

  // Made the active window, as the window manager does on a click on it, it
  // hands the activation on to the error window; asked to close, it refuses
  // and the program goes on.
  QSignalSpy focus_moves(qApp, &QGuiApplication::focusWindowChanged);
  form_->activateWindow();
  QTRY_VERIFY(std::any_of(focus_moves.cbegin(), focus_moves.cend(), [&](const QList<QVariant>& move) {
    return move.at(0).value<QWindow*>() == form_->windowHandle();
  }));
  QTRY_COMPARE(QApplication::activeWindow(), form_->ErrorWindow());
  QVERIFY(!form_->close());
  QVERIFY(form_->isVisible() && form_->ErrorWindow()->isVisible() && !orvadel::platform::Halting());

  QVERIFY(form_->ErrorWindow()->isEnabled());
  if (byButton) {
    QTest::mouseClick(form_->ErrorWindow()->Controls().Button1, Qt::LeftButton);
  } else {
    QVERIFY(form_->ErrorWindow()->close());
  }
  QVERIFY(!form_->ErrorWindow()->isVisible());
  QVERIFY(form_->isEnabled());
  Click("Button4");
  QCOMPARE(TextOf("Edit4"), QStringLiteral("1"));
}

void MainWindowErrorsTest::errorWindowKeepsOneObject() {
  TypeInto(Control("Edit3"), "0");
  Click("Button6");
  QVERIFY(form_->ErrorWindow() && form_->ErrorWindow()->isVisible());
  TForm2* first = form_->ErrorWindow();
  QCOMPARE(form_->ErrorWindow()->Controls().Label1->text(), orvadel::testing::SentenceOf("ctg"));
  QTest::mouseClick(form_->ErrorWindow()->Controls().Button1, Qt::LeftButton);

  TypeInto(Control("Edit5"), "0");
  TypeInto(Control("Edit6"), "0");
  Click("Button10");
  QCOMPARE(form_->ErrorWindow(), first);
  QCOMPARE(form_->ErrorWindow()->Controls().Label1->text(), orvadel::testing::SentenceOf("biz"));
  // The label sizes itself to the sentence; the window keeps its size.
  QCOMPARE(form_->ErrorWindow()->Controls().Label1->width(),
           form_->ErrorWindow()->Controls().Label1->sizeHint().width());
  QCOMPARE(form_->ErrorWindow()->size(), QSize(421, 70));

  form_->ErrorWindow()->close();
  QVERIFY(form_->isEnabled());
}

void MainWindowErrorsTest::failureBoxShowsAndProgramGoesOn() {
  TypeInto(Control("Edit3"), "abc");
  Control<QLineEdit>("Edit4")->setText(kOld);
  Click("Button3");
  QCOMPARE(recorder_.boxes.size(), 1u);
  const auto& box = recorder_.boxes[0];
  QCOMPARE(box.caption, QStringLiteral("Orvadel"));
  QCOMPARE(box.text, QStringLiteral("'abc' is not a valid floating point value."));
  QCOMPARE(box.icon, QMessageBox::Critical);
  QCOMPARE(box.buttons.size(), 1);
  QVERIFY2(!box.enabled_windows.contains("TForm1"), "the main window was usable behind the box");
  QCOMPARE(TextOf("Edit4"), QString());
  QVERIFY(form_->isEnabled());
  QTRY_COMPARE(QApplication::activeWindow(), form_.get());
  TypeInto(Control("Edit3"), "0");
  Click("Button4");
  QCOMPARE(TextOf("Edit4"), QStringLiteral("1"));
}

// clang-format off
void MainWindowErrorsTest::failureBoxQuotesUserText_data() {
  QTest::addColumn<QString>("pasted");
  QTest::addColumn<QString>("spokenQuote");  // the quote as a screen reader reads it
  QTest::addColumn<bool>("elided");
  const QString ones = QString(300, u'1') + u'x';
  QTest::newRow("right-to-left override") << QStringLiteral("\u202E123") << QStringLiteral("\u202E123") << false;
  QTest::newRow("override and a stray isolate end")
      << QStringLiteral("\u2069\u202Eabc") << QStringLiteral("\u2069\u202Eabc") << false;
  QTest::newRow("a right-to-left mark after an override and an isolate")
      << QStringLiteral("\u202E12345\u202C,5\u2067678\u2069\u200F")
      << QStringLiteral("\u202E12345\u202C,5\u2067678\u2069\u200F") << false;
  QTest::newRow("isolate left open") << QStringLiteral("\u2067abc") << QStringLiteral("\u2067abc") << false;
  QTest::newRow("NUL and a tab") << QStringLiteral("a%1b\tc").arg(QChar(0))
                                 << QStringLiteral("a<U+0000>b<U+0009>c") << false;
  QTest::newRow("markup") << QStringLiteral("<b>1</b>") << QStringLiteral("<b>1</b>") << false;
  QTest::newRow("300 ones, then x") << ones << ones << true;
  // The field keeps the first 32,767 characters of a paste.
  const QString long_paste = QString(40000, u'7');
  QTest::newRow("a paste too long for the field") << long_paste << long_paste.left(32767) << true;
}
// clang-format on

// The user's text quoted in a failure box is drawn isolated for direction,
// shortened in its middle when too long, so the rest of the sentence always
// shows in order; a screen reader gets the whole sentence.
void MainWindowErrorsTest::failureBoxQuotesUserText() {
  QFETCH(QString, pasted);
  QFETCH(QString, spokenQuote);
  QFETCH(bool, elided);
  const QString rest = QStringLiteral("' is not a valid floating point value.");
  QApplication::clipboard()->setText(pasted);
  auto* field = Control<QLineEdit>("Edit3");
  field->clear();
  field->paste();
  const QString held = field->text();
  recorder_.boxes.clear();
  Click("Button3");  // "Sin"
  QCOMPARE(recorder_.boxes.size(), 1u);
  const auto& box = recorder_.boxes[0];
  // The failure's own text is untouched.
  QCOMPARE(box.text, u'\'' + held + rest);
  QCOMPARE(box.spoken, u'\'' + spokenQuote + rest);
  QVERIFY(box.on_screen);
  QVERIFY(box.plain_text);

  // The drawn text: a left-to-right sentence, the quote in one isolate.
  const QString& drawn = box.drawn;
  QVERIFY2(drawn.startsWith(QStringLiteral("\u200E'\u2068")) && drawn.endsWith(QStringLiteral("\u2069") + rest),
           qPrintable(drawn));
  QCOMPARE(drawn.contains(u'\u2026'), elided);
  QVERIFY(!drawn.contains(QChar(0)));
  QTextLayout layout(drawn, box.font);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  QVERIFY(line.isValid());
  // Drawn left to right: the opening quote first (after the mark), then
  // the sentence's characters in their order, after everything the quote
  // holds.
  const qsizetype rest_start = drawn.size() - rest.size();
  qreal quote_right = 0;
  for (qsizetype i = 2; i < rest_start; ++i) quote_right = std::max(quote_right, line.cursorToX(i));
  QVERIFY(line.cursorToX(1) < line.cursorToX(2));
  for (qsizetype i = rest_start; i < drawn.size(); ++i) {
    QVERIFY2(line.cursorToX(i) >= quote_right && line.cursorToX(i) < line.cursorToX(i + 1),
             qPrintable(QStringLiteral("character %1 of %2").arg(i).arg(drawn)));
  }
  if (elided) {
    const QFontMetrics metrics(box.font);
    const QString quote = drawn.mid(3, rest_start - 4);
    QVERIFY(metrics.horizontalAdvance(quote) <= metrics.averageCharWidth() * 45);
    // Both ends of the user's text stay in sight.
    QVERIFY(quote.startsWith(held.left(3)) && quote.endsWith(held.right(1)));
  }
}

void MainWindowErrorsTest::twoFailuresInARow() {
  TypeInto(Control("Edit3"), "x1");
  Click("Button3");
  Click("Button4");
  QCOMPARE(recorder_.boxes.size(), 2u);
  for (const auto& box : recorder_.boxes) {
    QCOMPARE(box.text, QStringLiteral("'x1' is not a valid floating point value."));
  }
  TypeInto(Control("Edit5"), "10");
  TypeInto(Control("Edit6"), "5000");
  Click("Button10");
  Click("Button10");
  QCOMPARE(recorder_.boxes.size(), 4u);
  QCOMPARE(recorder_.boxes[3].text, QStringLiteral("Floating point overflow."));
  // The floating-point failure left nothing behind for the next calculation.
  TypeInto(Control("Edit5"), "5");
  TypeInto(Control("Edit6"), "2");
  Click("Button11");
  QCOMPARE(TextOf("Edit12"), QStringLiteral("10"));
  QVERIFY(form_->isEnabled());
}

// Tab to "Sin", Space, OK on the box: the focus is on "Sin" again, not on
// the first control of the window.
void MainWindowErrorsTest::focusComesBackAfterFailureBox() {
  TypeInto(Control("Edit3"), "abc");
  QTest::keyClick(Control("Edit3"), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), Control("Button3"));
  QTest::keyClick(Control("Button3"), Qt::Key_Space);
  QCOMPARE(recorder_.boxes.size(), 1u);
  QVERIFY(form_->isEnabled());
  QTRY_COMPARE(QApplication::focusWidget(), Control("Button3"));
}

// clang-format off
void MainWindowErrorsTest::errorWindowClosesAndFocusComesBack_data() {
  QTest::addColumn<QString>("way");
  QTest::newRow("click on Закрыть") << "click";
  QTest::newRow("Return on Закрыть") << "Return";
  QTest::newRow("Enter on Закрыть") << "Enter";
  QTest::newRow("Escape") << "Escape";
  QTest::newRow("title bar") << "close";
}
// clang-format on

void MainWindowErrorsTest::errorWindowClosesAndFocusComesBack() {
  QFETCH(QString, way);
  TypeInto(Control("Edit3"), "0");
  Control("Button6")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(Control("Button6"), Qt::Key_Space);  // "Ctg" of 0 is undefined
  QVERIFY(form_->ErrorWindow() && form_->ErrorWindow()->isVisible());
  QVERIFY(QTest::qWaitForWindowActive(form_->ErrorWindow()));
  QTRY_COMPARE(QApplication::focusWidget(), form_->ErrorWindow()->Controls().Button1);
  QWidget* focus = QApplication::focusWidget();
  if (way == "click") QTest::mouseClick(form_->ErrorWindow()->Controls().Button1, Qt::LeftButton);
  if (way == "Return") QTest::keyClick(focus, Qt::Key_Return);
  if (way == "Enter") QTest::keyClick(focus, Qt::Key_Enter);
  if (way == "Escape") QTest::keyClick(focus, Qt::Key_Escape);
  if (way == "close") QVERIFY(form_->ErrorWindow()->close());
  QVERIFY(!form_->ErrorWindow()->isVisible());
  QVERIFY(form_->isEnabled());
  // The offscreen platform has no window manager to hand the activation
  // back to the main window.
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  QTRY_COMPARE(QApplication::focusWidget(), Control("Button6"));
}

int main(int argc, char** argv) {
  orvadel::platform::Application application(argc, argv);
  orvadel::platform::SetApplicationTitle(QStringLiteral("Orvadel"));
  MainWindowErrorsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow_errors.moc"
