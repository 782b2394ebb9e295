// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The calculation buttons driven as a user drives them, under the Russian
// locale: what each writes into its outputs, and how the outputs show it.
#include "tests/app/MainWindowFixture.h"

// Fills in the main window's fields, clicks its calculation buttons and compares what the fields,
// the tangent label, the error window and the recorded failure boxes then show. The table-driven
// test sends each row through one shared sequence: stale text into the outputs, inputs typed, one
// click, then the checks. The other tests cover what a row can't express, such as roots that
// outlive a later failure, cursor position, hints and a locale changed at run time. The fixture
// supplies the form and the recorder. QObject has to stay the first base, because moc requires it.
class MainWindowCalculationsTest : public QObject, MainWindowFixture {
  Q_OBJECT

 private slots:
  // QtTest calls this once before the first test, init() before every test function and again
  // before every data row, and cleanupTestCase() once at the end.
  void initTestCase() { Start(); }
  void init() { Reset(); }
  void cleanupTestCase() { Finish(); }

  void calculation_data();
  void calculation();
  void partialOutputBeforeFailure();
  void resultsOpenAtTheirFirstCharacter();
  void wideTangentLineStaysReadable();
  void decimalSeparatorFollowsSettings();
};

// clang-format off
void MainWindowCalculationsTest::calculation_data() {
  // The columns are declared in the order in which the row lambda streams its values, and
  // calculation() fetches them by these names.
  QTest::addColumn<QString>("button");
  QTest::addColumn<QStringList>("inputs");   // "Field=text"
  QTest::addColumn<QStringList>("outputs");  // "Field=text" after the click
  QTest::addColumn<QString>("code");         // error window expected
  QTest::addColumn<QString>("failure");      // failure box expected

  // With code and failure both left empty, a row expects a plain success: no visible error window
  // and no box.
  auto row = [](const char* name, const char* button, QStringList inputs, QStringList outputs,
                const char* code = "", const char* failure = "") {
    QTest::newRow(name) << button << inputs << outputs << code << failure;
  };
  // One row per button and kind of outcome: the core's own tests hold the
  // arithmetic.
  row("factorial", "Button1", {"SpinEdit1=13"}, {"Edit2=6227020800", "SpinEdit1=13"});
  // The clamp is written back to the input field too, so both fields are checked.
  row("factorial of 0 clamps to 1", "Button1", {"SpinEdit1=0"}, {"SpinEdit1=1", "Edit2=1"});
  // A refusal or a failure empties the outputs of its button: none keeps
  // the answer to earlier inputs.
  row("factorial of 5,5 fails", "Button1", {"SpinEdit1=5,5"}, {"SpinEdit1=5,5", "Edit2="}, "",
      "'5,5' is not a valid integer value.");
  row("sin", "Button3", {"Edit3=0,5"}, {"Edit4=0,479425538604203"});
  row("sin abc fails", "Button3", {"Edit3=abc"}, {"Edit4="}, "", "'abc' is not a valid floating point value.");
  // A number too small to represent is reported, not rounded to zero, which would have given a
  // sine of 0.
  row("sin 1E-4999 underflows", "Button3", {"Edit3=1E-4999"}, {"Edit4="}, "", "Floating point underflow.");
  row("cos", "Button4", {"Edit3=0"}, {"Edit4=1"});
  row("tg", "Button5", {"Edit3=0"}, {"Edit4=0"});
  // The input lies about 3.4E-15 above pi/2, just past the pole, so the tangent is huge and
  // negative.
  row("tg next to pi/2", "Button5", {"Edit3=1,5707963267949"}, {"Edit4=-295790719553274"});
  row("tg 1E19", "Button5", {"Edit3=1E19"}, {"Edit4=2,47279376584653"});
  row("ctg", "Button6", {"Edit3=1"}, {"Edit4=0,642092615934331"});
  row("ctg 0", "Button6", {"Edit3=0"}, {"Edit4="}, "ctg");
  row("sc is the secant", "Button7", {"Edit3=0"}, {"Edit4=1"});
  row("sc 1E19", "Button7", {"Edit3=1E19"}, {"Edit4=-2,66734118710176"});
  row("csc is the cosecant", "Button8", {"Edit3=1"}, {"Edit4=1,18839510577812"});
  row("csc 0", "Button8", {"Edit3=0"}, {"Edit4="}, "csc");
  // The roots of x*x - 3x + 2 are 2 and 1, the larger first. At X = 0 the value is 2 and the slope
  // is -3, hence y=2-3x.
  row("roots and line", "Button9", {"Edit5=1", "Edit6=-3", "Edit9=2", "Edit10=0"},
      {"Edit7=2", "Edit8=1", "Label15=y=2-3x"});
  // Without real roots the tangent is still drawn: x*x + 1 at X = 2.
  row("no real roots, the tangent", "Button9", {"Edit5=1", "Edit6=0", "Edit9=1", "Edit10=2"},
      {"Edit7=", "Edit8=", "Label15=y=-3+4x"}, "dlz");
  // The discriminant is 1 - 24 = -23, yet the unreadable X decides the outcome: a failure box
  // appears and no error window.
  row("no real roots, bad X", "Button9", {"Edit5=2", "Edit6=1", "Edit9=3", "Edit10=x"},
      {"Edit7=", "Edit8=", "Label15="}, "", "'x' is not a valid integer value.");
  row("a is 0", "Button9", {"Edit5=0", "Edit6=1", "Edit9=3"}, {"Edit7=", "Edit8=", "Label15="}, "aiz");
  // Both b and c are unreadable here, and the message names c, so the order in which the fields
  // are converted is visible to the user.
  row("roots with bad c", "Button9", {"Edit5=1", "Edit6=q", "Edit9=w"}, {"Edit7=", "Edit8=", "Label15="}, "",
      "'w' is not a valid integer value.");
  row("power", "Button10", {"Edit5=2", "Edit6=10"}, {"Edit11= 1.02400000000000E+0003"});
  row("power of 0", "Button10", {"Edit5=0", "Edit6=5"}, {"Edit11= 0.00000000000000E+0000"});
  row("0 to the power 0", "Button10", {"Edit5=0", "Edit6=0"}, {"Edit11="}, "biz");
  row("power overflow fails", "Button10", {"Edit5=10", "Edit6=5000"}, {"Edit11="}, "",
      "Floating point overflow.");
  // 2 to the power -100000 is about 1E-30103, and it has to be reported instead of shown as zero.
  row("power underflow fails", "Button10", {"Edit5=2", "Edit6=-100000"}, {"Edit11="}, "",
      "Floating point underflow.");
  row("combinations", "Button11", {"Edit5=13", "Edit6=1"}, {"Edit12=13"});
  row("combinations 5 by 5", "Button11", {"Edit5=5", "Edit6=5"}, {"Edit12="}, "mln");
  row("combinations too long fail", "Button11", {"Edit5=2147483647", "Edit6=1073741823"}, {"Edit12="}, "",
      "Integer overflow.");
}
// clang-format on

void MainWindowCalculationsTest::calculation() {
  QFETCH(QString, button);
  QFETCH(QStringList, inputs);
  QFETCH(QStringList, outputs);
  QFETCH(QString, code);
  QFETCH(QString, failure);

  // Stale text goes into the outputs first, so a row that expects an empty field proves that the
  // click cleared it. The label isn't a QLineEdit and is set separately.
  for (const QString& name : kOutputs) Control<QLineEdit>(name)->setText(kOld);
  Control<QLabel>("Label15")->setText(kOld);
  for (const QString& input : inputs) {
    // Only the first equals sign separates name from text: "Label15=y=2-3x" gives Label15 and
    // "y=2-3x".
    const qsizetype eq = input.indexOf('=');
    TypeInto(Control(input.left(eq)), input.mid(eq + 1));
  }
  Click(button);

  for (const QString& output : outputs) {
    const qsizetype eq = output.indexOf('=');
    QCOMPARE(TextOf(output.left(eq)), output.mid(eq + 1));
  }
  if (code.isEmpty()) {
    // The error window may not exist yet, so a null pointer counts as not shown.
    QVERIFY(!form_->ErrorWindow() || !form_->ErrorWindow()->isVisible());
    QVERIFY(form_->isEnabled());
  } else {
    QVERIFY(form_->ErrorWindow() && form_->ErrorWindow()->isVisible());
    QCOMPARE(form_->ErrorWindow()->Controls().Label1->text(), orvadel::testing::SentenceOf(code.toStdString()));
    const std::string_view shown_for = orvadel::ErrorCodeText(form_->ErrorWindow()->Code());
    // The view is converted with its explicit size, since a string_view needn't end in a null
    // character.
    QCOMPARE(QString::fromLatin1(shown_for.data(), qsizetype(shown_for.size())), code);
    // While the error window is up, the main form is disabled and the error window itself must
    // still accept input.
    QVERIFY(!form_->isEnabled());
    QVERIFY(form_->ErrorWindow()->isEnabled());
  }
  if (failure.isEmpty()) {
    QCOMPARE(recorder_.boxes.size(), 0u);
  } else {
    QCOMPARE(recorder_.boxes.size(), 1u);
    QCOMPARE(recorder_.boxes[0].text, failure);
    QVERIFY(form_->isEnabled());
  }
}

// The roots are written before X is converted, so a bad X leaves 2 and 1 standing and empties only
// the tangent line.
void MainWindowCalculationsTest::partialOutputBeforeFailure() {
  Control<QLabel>("Label15")->setText("y=line before");
  TypeInto(Control("Edit5"), "1");
  TypeInto(Control("Edit6"), "-3");
  TypeInto(Control("Edit9"), "2");
  TypeInto(Control("Edit10"), "abc");
  Control<QLineEdit>("Edit7")->setText(kOld);
  Control<QLineEdit>("Edit8")->setText(kOld);
  Click("Button9");
  QCOMPARE(TextOf("Edit7"), QStringLiteral("2"));
  QCOMPARE(TextOf("Edit8"), QStringLiteral("1"));
  QCOMPARE(TextOf("Label15"), QString());
  QCOMPARE(recorder_.boxes.size(), 1u);
  QCOMPARE(recorder_.boxes[0].text, QStringLiteral("'abc' is not a valid integer value."));
}

// A result longer than its field shows its leading digits, where reading
// starts; the end is scrolled out of view.
void MainWindowCalculationsTest::resultsOpenAtTheirFirstCharacter() {
  TypeInto(Control("SpinEdit1"), "100");
  Click("Button1");
  auto* factorial = Control<QLineEdit>("Edit2");
  QVERIFY(TextOf("Edit2").startsWith("9332621544"));
  QCOMPARE(factorial->cursorPosition(), 0);
  TypeInto(Control("Edit3"), "3,14159");
  Click("Button3");
  QCOMPARE(TextOf("Edit4"), QStringLiteral("2,65358979323535E-6"));
  QCOMPARE(Control<QLineEdit>("Edit4")->cursorPosition(), 0);
  // Each triple yields a long result: a large power, a huge count of combinations, and the
  // irrational root (-1 + sqrt(13)) / 6. The -1 typed into Edit9 is the c of that equation.
  for (const auto& [a, b, button, field] :
       {std::tuple{"3", "40", "Button10", "Edit11"}, std::tuple{"40000", "10505", "Button11", "Edit12"},
        std::tuple{"3", "1", "Button9", "Edit7"}}) {
    TypeInto(Control("Edit5"), a);
    TypeInto(Control("Edit6"), b);
    TypeInto(Control("Edit9"), "-1");
    Click(button);
    QVERIFY2(!TextOf(field).isEmpty(), field);
    QCOMPARE(Control<QLineEdit>(field)->cursorPosition(), 0);
  }
}

// A line that runs past the window's right edge is cut off on screen; its
// whole text goes into the hint and the accessible name, and a line that
// fits takes both away again.
void MainWindowCalculationsTest::wideTangentLineStaysReadable() {
  auto* label = Control<QLabel>("Label15");
  // With b = c = 0 the slope is 2aX = -(2^63 - 2^32) and the constant is -aX*X = -(2^93 - 2^62).
  // The exact digits show that nothing was rounded.
  const QString wide = QStringLiteral("y=-9903520309671356180765605888-9223372032559808512x");
  TypeInto(Control("Edit5"), "2147483647");
  TypeInto(Control("Edit6"), "0");
  TypeInto(Control("Edit9"), "0");
  TypeInto(Control("Edit10"), "-2147483648");
  Click("Button9");
  QCOMPARE(label->text(), wide);
  // QRect::right() is the last column inside the rectangle, so a value equal to the parent's width
  // is already one pixel out of view.
  QVERIFY(label->geometry().right() >= label->parentWidget()->width());
  QCOMPARE(label->toolTip(), wide);
  QCOMPARE(label->accessibleName(), wide);
  QCOMPARE(label->accessibleDescription(), QStringLiteral("Уравнение касательной"));
  // What the hint shows of it: all of it.
  QCOMPARE(orvadel::platform::ShortHint(label->toolTip()), wide);

  // The short line must follow the wide one in the same window, otherwise the empty hint and name
  // would prove nothing about their removal.
  TypeInto(Control("Edit5"), "1");
  TypeInto(Control("Edit6"), "-3");
  TypeInto(Control("Edit9"), "2");
  TypeInto(Control("Edit10"), "0");
  Click("Button9");
  QCOMPARE(label->text(), QStringLiteral("y=2-3x"));
  QVERIFY(label->geometry().right() < label->parentWidget()->width());
  QVERIFY(label->toolTip().isEmpty());
  QVERIFY(label->accessibleName().isEmpty());
  QCOMPARE(label->accessibleDescription(), QStringLiteral("Уравнение касательной"));
}

void MainWindowCalculationsTest::decimalSeparatorFollowsSettings() {
  QCOMPARE(orvadel::DecimalSeparator, ',');
  const QByteArray saved = qgetenv("LC_ALL");
  // The variable is set before the event is posted, so the handler sees the new locale. The event
  // queue takes ownership of the event, and processEvents() delivers it before the next check.
  auto change_to = [](const char* locale) {
    qputenv("LC_ALL", locale);
    QCoreApplication::postEvent(qApp, new QEvent(QEvent::LocaleChange));
    QCoreApplication::processEvents();
  };

  change_to("en_US.UTF-8");
  QCOMPARE(orvadel::DecimalSeparator, '.');
  TypeInto(Control("Edit3"), "0.5");
  Click("Button3");
  QCOMPARE(TextOf("Edit4"), QStringLiteral("0.479425538604203"));
  TypeInto(Control("Edit3"), "0,5");
  Click("Button3");
  // A count of one also shows that the earlier click with 0.5 raised no box.
  QCOMPARE(recorder_.boxes.size(), 1u);
  QCOMPARE(recorder_.boxes[0].text, QStringLiteral("'0,5' is not a valid floating point value."));
  // The spin field takes the new separator and refuses the old one.
  TypeInto(Control("SpinEdit1"), "1.5,");
  QCOMPARE(TextOf("SpinEdit1"), QStringLiteral("1.5"));

  change_to("C.UTF-8");
  QCOMPARE(orvadel::DecimalSeparator, '.');
  // Plain C chooses nothing: the comma again.
  change_to("C");
  QCOMPARE(orvadel::DecimalSeparator, ',');
  // Puts back the locale saved at the start, and the last sine confirms that both reading and
  // writing use the comma again.
  change_to(saved.constData());
  QCOMPARE(orvadel::DecimalSeparator, ',');
  TypeInto(Control("Edit3"), "0,5");
  Click("Button3");
  QCOMPARE(TextOf("Edit4"), QStringLiteral("0,479425538604203"));
}

// The application object must exist before any widget is created. qExec() returns the number of
// failed tests, so the exit code is zero only when all pass.
int main(int argc, char** argv) {
  orvadel::platform::Application application(argc, argv);
  orvadel::platform::SetApplicationTitle(QStringLiteral("Orvadel"));
  MainWindowCalculationsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow_calculations.moc"
