// The main window and the error window driven as a user drives them: typing
// into the fields and clicking the buttons, under the Russian locale.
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

namespace {

// Written into the outputs before a click, so that one the click left untouched still reads "old"
// and cannot pass for an emptied or a new result.
const QString kOld = QStringLiteral("old");
// The result fields that calculation() fills with kOld. Label15, the tangent line, is a QLabel and
// not a QLineEdit, so it is marked separately there.
const QStringList kOutputs = {"Edit2", "Edit4", "Edit7", "Edit8", "Edit11", "Edit12"};

// Searches the main window by object name on each call. qFatal ends the whole run when the name is
// missing or belongs to another type than T, so callers use the pointer without a null check.
template <class T = QWidget>
T* Control(const QString& name) {
  auto* widget = MainWindow()->findChild<T*>(name);
  if (!widget) qFatal("no control %s", qPrintable(name));
  return widget;
}

// Tries the types in turn: line edit, spin box, then label. The label goes through Control, so a
// name that fits none of the three ends the run instead of reading as an empty text.
QString TextOf(const QString& name) {
  if (auto* edit = MainWindow()->findChild<QLineEdit*>(name)) return edit->text();
  if (auto* spin = MainWindow()->findChild<QAbstractSpinBox*>(name)) return spin->text();
  return Control<QLabel>(name)->text();
}

// Sends real mouse events to the middle of the control, so a disabled window ignores the click as
// it would a user's. errorWindowBlocksMainWindow relies on that.
void Click(const QString& button) { QTest::mouseClick(Control(button), Qt::LeftButton); }

// Where a spin field's arrow buttons are, as its style draws them.
QPoint ArrowPoint(orvadel::platform::TSpinEdit* spin, QStyle::SubControl arrow) {
  // The option is filled by hand because a spin box keeps its own initStyleOption protected.
  // Symbols, frame and subcontrols are set since a style may place the arrows by them. The point
  // returned is in the spin field's own coordinates, as QTest's mouse calls expect.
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
  // Milliseconds before the first repeat: a tenth of the 400 that spinFieldArrowButtons checks on
  // the normal style.
  static constexpr int kThreshold = 40;
  // Milliseconds between repeats, a tenth of the normal 100. The test also derives from it how
  // long to watch for steps after the release.
  static constexpr int kRate = 10;
  // QProxyStyle takes ownership of its base style, so it gets a second instance made by name.
  // Handing it the application's own style object would have that deleted along with the proxy.
  QuickRepeatStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    // Only the two repeat times change. Everything else comes from the base style, so the arrows
    // keep the look and places of the application's style.
    if (hint == SH_SpinBox_ClickAutoRepeatThreshold) return kThreshold;
    if (hint == SH_SpinBox_ClickAutoRepeatRate) return kRate;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

}  // namespace

// Qt Test calls initTestCase() once, init() before each test and each data row, and
// cleanupTestCase() at the end; a slot named like a test plus "_data" supplies its rows. All of
// them share one main window. init() resets windows and recorded boxes but not the texts in the
// fields, which carry over from row to row, so a test has to type the inputs its result depends
// on.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanupTestCase();

  void layoutFollowsTheTable();
  void fontsAreTheDesignedOnes();
  void calculation_data();
  void calculation();
  void errorWindowBlocksMainWindow_data();
  void errorWindowBlocksMainWindow();
  void errorWindowKeepsOneObject();
  void errorWindowSentences_data();
  void errorWindowSentences();
  void failureBoxShowsAndProgramGoesOn();
  void failureBoxQuotesUserText_data();
  void failureBoxQuotesUserText();
  void droppedTextKeepsNoUndoHistory_data();
  void droppedTextKeepsNoUndoHistory();
  void partialOutputBeforeFailure();
  void resultsOpenAtTheirFirstCharacter();
  void wideTangentLineStaysReadable();
  void twoFailuresInARow();
  void spinFieldClampsWhenLeft_data();
  void spinFieldClampsWhenLeft();
  void spinFieldKeepsTextWhenFocusLeavesWindow_data();
  void spinFieldKeepsTextWhenFocusLeavesWindow();
  void spinFieldFiltersTyping_data();
  void spinFieldFiltersTyping();
  void spinFieldArrowKeys_data();
  void spinFieldArrowKeys();
  void spinFieldArrowButtons();
  void decimalSeparatorFollowsSettings();
  void hintShowsTextUpToBar();
  void returnAndEnterPressFocusedButton_data();
  void returnAndEnterPressFocusedButton();
  void focusComesBackAfterFailureBox();
  void errorWindowClosesAndFocusComesBack_data();
  void errorWindowClosesAndFocusComesBack();
  void menuBarAndDropDownShareOneFont();

 private:
  // Made in initTestCase() and destroyed in cleanupTestCase(), while the application object in
  // main() still exists, as widgets require.
  std::unique_ptr<orvadel::TForm1> form_;
  // Its observer captures the recorder's address, so the recorder must stay in place between
  // Install() and Uninstall(). init() empties its boxes, which makes the counts in a test start
  // from zero.
  orvadel::testing::BoxRecorder recorder_;
};

void MainWindowTest::initTestCase() {
  // Installed before the form exists, so that a failure box is dismissed from the very start.
  // Without the recorder a box would wait for a user to press OK and the run would hang.
  recorder_.Install();
  // The program's entry gives every window the program icon this way.
  QApplication::setWindowIcon(orvadel::ProgramIcon());
  form_ = orvadel::CreateMainForm();
  form_->show();
  // Focus and typed keys depend on an active window. When this check fails in initTestCase(), Qt
  // Test skips the tests instead of letting each fail in turn.
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void MainWindowTest::cleanupTestCase() {
  // Takes the observer out first, so that nothing opened while the form goes down calls into the
  // recorder.
  recorder_.Uninstall();
  // The pointer is taken before the form goes, and QPointer turns null once its widget is deleted.
  // If no error window was ever made it is null from the start and the check below holds anyway.
  const QPointer<QWidget> error_window = form_->ErrorWindow();
  form_.reset();
  QVERIFY(error_window.isNull());  // the error window went with its owner
}

// Undoes what the row before left behind: calculation() ends its refusal rows with the error
// window open and the main window disabled. The error window may not exist yet, hence the null
// check. The boxes are emptied last, so that the test counts only its own.
void MainWindowTest::init() {
  if (form_->ErrorWindow()) form_->ErrorWindow()->hide();
  form_->setEnabled(true);
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  recorder_.boxes.clear();
}

void MainWindowTest::layoutFollowsTheTable() {
  // ORVADEL_FORMS_DIR is a string literal set by the build and joined to the file name at compile
  // time. An unreadable file gives an empty map, and the comparison of the two name lists below
  // then fails rather than passing unnoticed.
  const auto stored = orvadel::testing::ReadStoredForm(QStringLiteral(ORVADEL_FORMS_DIR "/Orvadel.ui"));
  QWidget* client = form_->centralWidget();
  // QRect::bottom() is top + height - 1, hence the + 1: a bar 22 pixels high at 0 has its bottom
  // at 21, and the client area starts at 22.
  QCOMPARE(client->geometry().top(), form_->menuBar()->geometry().bottom() + 1);
  QCOMPARE(client->size(), QSize(551, 350));
  QCOMPARE(form_->size(), QSize(551, 350 + form_->menuBar()->height()));
  // The window holds the form's controls, no more and no fewer, each where
  // the form puts it.
  QStringList designed;
  for (const auto& [name, widget] : stored) {
    if (widget.parent == client->objectName()) designed << name;
  }
  QStringList present;
  // Only direct children count, which leaves out the inner parts of compound controls. Both lists
  // are sorted because children come in the order they were made and the stored map in the order
  // of names.
  for (QWidget* widget : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) present << widget->objectName();
  designed.sort();
  present.sort();
  QCOMPARE(present, designed);
  for (const QString& name : designed) {
    QWidget* widget = Control(name);
    const QRect place = stored.at(name).geometry;
    // The tangent line's label sizes itself to its text; only its place is fixed.
    if (name == "Label15") {
      QCOMPARE(widget->pos(), place.topLeft());
    } else {
      QCOMPARE(widget->geometry(), place);
    }
    // Holds for Label15 too, whose width follows the text it has at this moment.
    QVERIFY2(client->rect().contains(widget->geometry()), qPrintable(name));
  }
  QVERIFY(!(form_->windowFlags() & Qt::WindowMaximizeButtonHint));
  QVERIFY(form_->windowFlags() & Qt::WindowMinimizeButtonHint);
  QCOMPARE(form_->windowTitle(), QStringLiteral("Orvadel"));
  QVERIFY(!form_->windowIcon().pixmap(32).isNull());

  // Tab order, from the first control round to the first again.
  const QStringList order = {"Button1", "Edit2", "Edit3",  "Button3", "Button4", "Button5",   "Button6",  "Button7",
                             "Button8", "Edit4", "Edit5",  "Edit6",   "Button9", "Button10",  "Button11", "Edit7",
                             "Edit8",   "Edit9", "Edit10", "Edit11",  "Edit12",  "SpinEdit1", "Button1"};
  // The list has 23 entries with Button1 at both ends, so 22 presses of Tab visit each of the 22
  // controls and the last one proves that the order closes into a ring.
  Control(order.first())->setFocus(Qt::OtherFocusReason);
  for (int i = 1; i < order.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The focus may sit on a nameless inner widget of a control. The loop below climbs to the
    // nearest ancestor with a name, which is the one the list knows.
    QWidget* focused = QApplication::focusWidget();
    while (focused && focused->objectName().isEmpty()) focused = focused->parentWidget();
    QVERIFY(focused);
    QCOMPARE(focused->objectName(), order.at(i));
  }

  auto* menu = form_->findChild<QMenu*>("N1");
  QVERIFY(menu);
  QCOMPARE(menu->title(), QStringLiteral("Информация"));
  QStringList entries;
  // A separator has no text of its own, so "-" marks its place and its position in the menu is
  // checked as well.
  for (QAction* action : menu->actions()) entries << (action->isSeparator() ? "-" : action->text());
  QCOMPARE(entries, (QStringList{"О программе", "Об авторе", "-", "FAQ"}));

  // Pictures are saved only when the variable names a directory; an ordinary run skips this.
  if (const QByteArray dir = qgetenv("ORVADEL_SCREENSHOT_DIR"); !dir.isEmpty()) {
    form_->grab().save(QString::fromLocal8Bit(dir) + "/main-window-offscreen.png");
  }
}

void MainWindowTest::fontsAreTheDesignedOnes() {
  for (const char* name : {"Button1", "Button9", "Label3", "Label12", "Label15"}) {
    const QFont font = Control(name)->font();
    QCOMPARE(font.pixelSize(), 19);
    QVERIFY(font.bold());
    // QFont holds what was asked for, QFontInfo what the system really found. Checking both shows
    // that the request is right and that a serif bold font answers it, whatever its exact name.
    QFontInfo info(font);
    QVERIFY2(info.family().contains("Serif") || info.family().contains("Times"), qPrintable(info.family()));
    QVERIFY(info.bold());
  }
  for (const char* name : {"Edit2", "Edit10", "SpinEdit1"}) {
    const QFont font = Control(name)->font();
    QCOMPARE(font.pixelSize(), 11);
    QVERIFY(!font.bold());
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
  }
  // The captions are Russian, so the font has to hold Cyrillic letters itself; one of them stands
  // for the rest.
  QVERIFY(Control<QLabel>("Label3")->fontMetrics().inFont(QChar(u'Ш')));
}

// clang-format off
void MainWindowTest::calculation_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QStringList>("inputs");   // "Field=text"
  QTest::addColumn<QStringList>("outputs");  // "Field=text" after the click
  QTest::addColumn<QString>("code");         // error window expected
  QTest::addColumn<QString>("failure");      // failure box expected

  // Streams the values in the order of the columns above, which Qt Test requires. Empty code and
  // failure mean that no error window and no box may appear. Fields a row does not name keep the
  // text of earlier rows.
  auto row = [](const char* name, const char* button, QStringList inputs, QStringList outputs,
                const char* code = "", const char* failure = "") {
    QTest::newRow(name) << button << inputs << outputs << code << failure;
  };
  // One row per button and kind of outcome: the core's own tests hold the
  // arithmetic.
  row("factorial", "Button1", {"SpinEdit1=13"}, {"Edit2=6227020800", "SpinEdit1=13"});
  row("factorial of 0 clamps to 1", "Button1", {"SpinEdit1=0"}, {"SpinEdit1=1", "Edit2=1"});
  // A refusal or a failure empties the outputs of its button: none keeps
  // the answer to earlier inputs.
  row("factorial of 5,5 fails", "Button1", {"SpinEdit1=5,5"}, {"SpinEdit1=5,5", "Edit2="}, "",
      "'5,5' is not a valid integer value.");
  // The texts use the decimal comma of the Russian locale, and the result has 15 significant
  // digits.
  row("sin", "Button3", {"Edit3=0,5"}, {"Edit4=0,479425538604203"});
  row("sin abc fails", "Button3", {"Edit3=abc"}, {"Edit4="}, "", "'abc' is not a valid floating point value.");
  row("sin 1E-4999 underflows", "Button3", {"Edit3=1E-4999"}, {"Edit4="}, "", "Floating point underflow.");
  row("cos", "Button4", {"Edit3=0"}, {"Edit4=1"});
  row("tg", "Button5", {"Edit3=0"}, {"Edit4=0"});
  // The argument lies about 3.38E-15 above pi/2, so the tangent is close to -1 / 3.38E-15, or
  // -2.958E14: huge and negative, but still a number and no refusal.
  row("tg next to pi/2", "Button5", {"Edit3=1,5707963267949"}, {"Edit4=-295790719553274"});
  // An argument beyond the range of a signed 64-bit integer (about 9.22E18) still has to give a
  // value.
  row("tg 1E19", "Button5", {"Edit3=1E19"}, {"Edit4=2,47279376584653"});
  row("ctg", "Button6", {"Edit3=1"}, {"Edit4=0,642092615934331"});
  row("ctg 0", "Button6", {"Edit3=0"}, {"Edit4="}, "ctg");
  row("sc is the secant", "Button7", {"Edit3=0"}, {"Edit4=1"});
  row("sc 1E19", "Button7", {"Edit3=1E19"}, {"Edit4=-2,66734118710176"});
  row("csc is the cosecant", "Button8", {"Edit3=1"}, {"Edit4=1,18839510577812"});
  row("csc 0", "Button8", {"Edit3=0"}, {"Edit4="}, "csc");
  // Edit5, Edit6 and Edit9 are a, b and c, Edit10 is X. x*x - 3x + 2 has the roots 2 and 1. The
  // tangent has slope 2aX + b and constant c - a*X*X, so at X = 0 it is 2 - 3x.
  row("roots and line", "Button9", {"Edit5=1", "Edit6=-3", "Edit9=2", "Edit10=0"},
      {"Edit7=2", "Edit8=1", "Label15=y=2-3x"});
  // Without real roots the tangent is still drawn: x*x + 1 at X = 2.
  row("no real roots, the tangent", "Button9", {"Edit5=1", "Edit6=0", "Edit9=1", "Edit10=2"},
      {"Edit7=", "Edit8=", "Label15=y=-3+4x"}, "dlz");
  // The discriminant is 1 - 4*2*3 = -23, which alone would bring up "dlz". The unreadable X takes
  // precedence: a failure box opens and no error window.
  row("no real roots, bad X", "Button9", {"Edit5=2", "Edit6=1", "Edit9=3", "Edit10=x"},
      {"Edit7=", "Edit8=", "Label15="}, "", "'x' is not a valid integer value.");
  row("a is 0", "Button9", {"Edit5=0", "Edit6=1", "Edit9=3"}, {"Edit7=", "Edit8=", "Label15="}, "aiz");
  // Both b and c are unreadable and the message names 'w', so c is the one that fails first.
  row("roots with bad c", "Button9", {"Edit5=1", "Edit6=q", "Edit9=w"}, {"Edit7=", "Edit8=", "Label15="}, "",
      "'w' is not a valid integer value.");
  // The power has a fixed layout: a blank in the place of the sign, 14 decimals and a four-digit
  // exponent. The leading blank belongs to the expected text.
  row("power", "Button10", {"Edit5=2", "Edit6=10"}, {"Edit11= 1.02400000000000E+0003"});
  row("power of 0", "Button10", {"Edit5=0", "Edit6=5"}, {"Edit11= 0.00000000000000E+0000"});
  // Only exponent 0 is refused here; the row above shows that 0 to the power 5 is an ordinary 0.
  row("0 to the power 0", "Button10", {"Edit5=0", "Edit6=0"}, {"Edit11="}, "biz");
  row("power overflow fails", "Button10", {"Edit5=10", "Edit6=5000"}, {"Edit11="}, "",
      "Floating point overflow.");
  // 2 to the power -100000 is about 1E-30103. It has to be reported as a failure and not shown as
  // 0.
  row("power underflow fails", "Button10", {"Edit5=2", "Edit6=-100000"}, {"Edit11="}, "",
      "Floating point underflow.");
  row("combinations", "Button11", {"Edit5=13", "Edit6=1"}, {"Edit12=13"});
  // The refusal applies to equal values too: a has to be strictly greater than b, although
  // choosing 5 out of 5 has an answer.
  row("combinations 5 by 5", "Button11", {"Edit5=5", "Edit6=5"}, {"Edit12="}, "mln");
  // The second number is half of the first, rounded down, where the count of combinations is at
  // its largest for this a.
  row("combinations too long fail", "Button11", {"Edit5=2147483647", "Edit6=1073741823"}, {"Edit12="}, "",
      "Integer overflow.");
}
// clang-format on

void MainWindowTest::calculation() {
  QFETCH(QString, button);
  QFETCH(QStringList, inputs);
  QFETCH(QStringList, outputs);
  QFETCH(QString, code);
  QFETCH(QString, failure);

  // The outputs are marked before the inputs are typed and the button is clicked, so whatever
  // differs from kOld afterwards was written by this row.
  for (const QString& name : kOutputs) Control<QLineEdit>(name)->setText(kOld);
  Control<QLabel>("Label15")->setText(kOld);
  for (const QString& input : inputs) {
    // Splits at the first '=', the rest being the text to type. Nothing after the sign means an
    // emptied field.
    const qsizetype eq = input.indexOf('=');
    TypeInto(Control(input.left(eq)), input.mid(eq + 1));
  }
  Click(button);

  for (const QString& output : outputs) {
    // Only the first '=' separates here too, so "Label15=y=2-3x" means that Label15 shows
    // "y=2-3x", and "Edit7=" means that Edit7 is empty.
    const qsizetype eq = output.indexOf('=');
    QCOMPARE(TextOf(output.left(eq)), output.mid(eq + 1));
  }
  if (code.isEmpty()) {
    // The window may never have been made, or may exist hidden from an earlier row; both count as
    // no refusal.
    QVERIFY(!form_->ErrorWindow() || !form_->ErrorWindow()->isVisible());
    QVERIFY(form_->isEnabled());
  } else {
    QVERIFY(form_->ErrorWindow() && form_->ErrorWindow()->isVisible());
    QCOMPARE(form_->ErrorWindow()->Controls().Label1->text(), orvadel::testing::SentenceOf(code.toStdString()));
    // The code comes as a string_view, which need not end in a NUL, so its length is passed along.
    const std::string_view shown_for = orvadel::ErrorCodeText(form_->ErrorWindow()->Code());
    QCOMPARE(QString::fromLatin1(shown_for.data(), qsizetype(shown_for.size())), code);
    // A refusal locks the main window and leaves the error window usable. The row ends in this
    // state and init() clears it before the next.
    QVERIFY(!form_->isEnabled());
    QVERIFY(form_->ErrorWindow()->isEnabled());
  }
  if (failure.isEmpty()) {
    QCOMPARE(recorder_.boxes.size(), 0u);
  } else {
    QCOMPARE(recorder_.boxes.size(), 1u);
    QCOMPARE(recorder_.boxes[0].text, failure);
    // The recorder pressed OK while the click was still being handled, so the box is gone by now
    // and the main window must be usable again.
    QVERIFY(form_->isEnabled());
  }
}

// Every code through the real window, each with its sentence.
// clang-format off
void MainWindowTest::errorWindowSentences_data() {
  QTest::addColumn<QString>("code");
  // The rows come from the table of sentences, so a code added there is tested here without
  // further change.
  for (const auto& [code, sentence] : orvadel::testing::kErrorSentences) {
    const QString text = QString::fromUtf8(code.data(), qsizetype(code.size()));
    QTest::newRow(qPrintable(text)) << text;
  }
}
// clang-format on

void MainWindowTest::errorWindowSentences() {
  QFETCH(QString, code);
  const std::optional<orvadel::ErrorCode> error = orvadel::ErrorCodeFromText(code.toStdString());
  QVERIFY(error);
  // Called directly, without a calculation, so that a code is tested even if no row of
  // calculation() leads to it.
  form_->ShowErrorWindow(*error);
  TForm2* window = form_->ErrorWindow();
  QVERIFY(window && window->isVisible());
  QCOMPARE(window->Controls().Label1->text(), orvadel::testing::SentenceOf(code.toStdString()));
  QCOMPARE(window->Code(), *error);
  QTest::mouseClick(window->Controls().Button1, Qt::LeftButton);
  QVERIFY(form_->isEnabled());
}

// clang-format off
void MainWindowTest::errorWindowBlocksMainWindow_data() {
  QTest::addColumn<bool>("byButton");
  QTest::newRow("closed with Закрыть") << true;
  QTest::newRow("closed from the title bar") << false;
}
// clang-format on

void MainWindowTest::errorWindowBlocksMainWindow() {
  QFETCH(bool, byButton);
  // The cotangent of 0 is undefined, which makes the click on Button6 below open the error window.
  TypeInto(Control("Edit3"), "0");
  Control<QLineEdit>("Edit4")->setText(kOld);
  Click("Button6");
  QVERIFY(form_->ErrorWindow() && form_->ErrorWindow()->isVisible());
  QCOMPARE(form_->ErrorWindow()->windowTitle(), QStringLiteral("Ошибка!"));
  QCOMPARE(form_->ErrorWindow()->size(), QSize(421, 70));
  QVERIFY(form_->ErrorWindow()->parentWidget() == nullptr);
  QVERIFY(!form_->isEnabled());
  // The error window has no parent widget, so this native link is what tells the window manager
  // that it belongs to the main window.
  QCOMPARE(form_->ErrorWindow()->windowHandle()->transientParent(), form_->windowHandle());
  if (const QByteArray dir = qgetenv("ORVADEL_SCREENSHOT_DIR"); !dir.isEmpty()) {
    form_->ErrorWindow()->grab().save(QString::fromLocal8Bit(dir) + "/error-window-offscreen.png");
  }

  // The blocked main window ignores clicks and typing.
  Click("Button4");
  QTest::keyClicks(Control("Edit3"), "5");
  // Empty, because the refused cotangent cleared kOld from it. Had the click on the cosine got
  // through, it would read "1".
  QCOMPARE(TextOf("Edit4"), QString());
  QCOMPARE(TextOf("Edit3"), QStringLiteral("0"));

  // Made the active window, as the window manager does on a click on it, it
  // hands the activation on to the error window; asked to close, it refuses
  // and the program goes on.
  QSignalSpy focus_moves(qApp, &QGuiApplication::focusWindowChanged);
  form_->activateWindow();
  // First waits until the main window has really had the focus. The error window was active
  // before, so the next check alone could pass before anything had moved.
  QTRY_VERIFY(std::any_of(focus_moves.cbegin(), focus_moves.cend(), [&](const QList<QVariant>& move) {
    return move.at(0).value<QWindow*>() == form_->windowHandle();
  }));
  QTRY_COMPARE(QApplication::activeWindow(), form_->ErrorWindow());
  // close() returns false when the window turns the request down. Halting() must stay false as
  // well: a refused close may not start the end of the program.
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
  // The same click that had no effect on the blocked window now works: the cosine of the 0 still
  // in Edit3 is 1.
  Click("Button4");
  QCOMPARE(TextOf("Edit4"), QStringLiteral("1"));
}

void MainWindowTest::errorWindowKeepsOneObject() {
  TypeInto(Control("Edit3"), "0");
  Click("Button6");
  QVERIFY(form_->ErrorWindow() && form_->ErrorWindow()->isVisible());
  // Kept to compare with the window shown by the second refusal. Closing only hides the window, so
  // the same object has to come back with another sentence.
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

void MainWindowTest::failureBoxShowsAndProgramGoesOn() {
  TypeInto(Control("Edit3"), "abc");
  Control<QLineEdit>("Edit4")->setText(kOld);
  Click("Button3");
  QCOMPARE(recorder_.boxes.size(), 1u);
  const auto& box = recorder_.boxes[0];
  QCOMPARE(box.caption, QStringLiteral("Orvadel"));
  QCOMPARE(box.text, QStringLiteral("'abc' is not a valid floating point value."));
  QCOMPARE(box.icon, QMessageBox::Critical);
  QCOMPARE(box.buttons.size(), 1);
  // The recorder noted the enabled windows while the box was open. Qt's modality alone leaves
  // isEnabled() true, so this shows that the main window was really disabled.
  QVERIFY2(!box.enabled_windows.contains("TForm1"), "the main window was usable behind the box");
  QCOMPARE(TextOf("Edit4"), QString());
  QVERIFY(form_->isEnabled());
  // The activation comes back through the event loop some time after the box has closed, so it is
  // waited for.
  QTRY_COMPARE(QApplication::activeWindow(), form_.get());
  TypeInto(Control("Edit3"), "0");
  Click("Button4");
  QCOMPARE(TextOf("Edit4"), QStringLiteral("1"));
}

// clang-format off
void MainWindowTest::failureBoxQuotesUserText_data() {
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
  // %1 puts a real NUL into the middle of the text. The spoken form names such control characters
  // by code point instead of passing them on.
  QTest::newRow("NUL and a tab") << QStringLiteral("a%1b\tc").arg(QChar(0))
                                 << QStringLiteral("a<U+0000>b<U+0009>c") << false;
  QTest::newRow("markup") << QStringLiteral("<b>1</b>") << QStringLiteral("<b>1</b>") << false;
  QTest::newRow("300 ones, then x") << ones << ones << true;
  // The field keeps the first 32,767 characters of a paste.
  const QString long_paste = QString(40000, u'7');
  // 40,000 sevens are pasted and 32,767 remain, so the spoken quote is the text as the field holds
  // it, not as it was pasted.
  QTest::newRow("a paste too long for the field") << long_paste << long_paste.left(32767) << true;
}
// clang-format on

// The user's text quoted in a failure box is drawn isolated for direction,
// shortened in its middle when too long, so the rest of the sentence always
// shows in order; a screen reader gets the whole sentence.
void MainWindowTest::failureBoxQuotesUserText() {
  QFETCH(QString, pasted);
  QFETCH(QString, spokenQuote);
  QFETCH(bool, elided);
  const QString rest = QStringLiteral("' is not a valid floating point value.");
  // Pasting brings in the direction marks and control characters in one go. The checks compare
  // with what the field then holds, which may be shorter than the clipboard.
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
  // The drawn text begins with a left-to-right mark at 0, the apostrophe at 1 and the opening of
  // the isolate at 2. The user's text starts at 3, and the isolate closes just before the rest of
  // the sentence.
  QVERIFY2(drawn.startsWith(QStringLiteral("\u200E'\u2068")) && drawn.endsWith(QStringLiteral("\u2069") + rest),
           qPrintable(drawn));
  // U+2026 is the ellipsis put where the middle was taken out. It must be there for a shortened
  // quote and only then.
  QCOMPARE(drawn.contains(u'\u2026'), elided);
  QVERIFY(!drawn.contains(QChar(0)));
  // Lays the text out again in the box's own font to learn where each character lands. No line
  // width is set, so the whole sentence stays on one line and the positions can be compared.
  QTextLayout layout(drawn, box.font);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  QVERIFY(line.isValid());
  // Drawn left to right: the opening quote first (after the mark), then
  // the sentence's characters in their order, after everything the quote
  // holds.
  const qsizetype rest_start = drawn.size() - rest.size();
  // The rightmost point within the quote. In right-to-left text this need not be its last
  // character, so all positions are looked at.
  qreal quote_right = 0;
  for (qsizetype i = 2; i < rest_start; ++i) quote_right = std::max(quote_right, line.cursorToX(i));
  QVERIFY(line.cursorToX(1) < line.cursorToX(2));
  // Each character of the rest must stand to the right of the quote and before its successor. An
  // override leaking out of the quote would turn these positions round. For the last character, i
  // + 1 is the end of the text.
  for (qsizetype i = rest_start; i < drawn.size(); ++i) {
    QVERIFY2(line.cursorToX(i) >= quote_right && line.cursorToX(i) < line.cursorToX(i + 1),
             qPrintable(QStringLiteral("character %1 of %2").arg(i).arg(drawn)));
  }
  if (elided) {
    const QFontMetrics metrics(box.font);
    // Skips the mark, the apostrophe and the isolate's opening at the front (3 characters) and its
    // closing at the end, which makes rest_start - 4 characters.
    const QString quote = drawn.mid(3, rest_start - 4);
    QVERIFY(metrics.horizontalAdvance(quote) <= metrics.averageCharWidth() * 45);
    // Both ends of the user's text stay in sight.
    QVERIFY(quote.startsWith(held.left(3)) && quote.endsWith(held.right(1)));
  }
}

void MainWindowTest::droppedTextKeepsNoUndoHistory_data() {
  QTest::addColumn<int>("length");
  QTest::addColumn<bool>("undoable");
  QTest::newRow("a short text") << 4096 << true;
  // 1 << 20 is 1,048,576 characters, far more than the field keeps.
  QTest::newRow("1 MB") << (1 << 20) << false;
}

// A text dropped onto a field from another program: a long one would leave
// every character in the field's undo history for good, as a long paste
// would; it starts a fresh history instead.
void MainWindowTest::droppedTextKeepsNoUndoHistory() {
  QFETCH(int, length);
  QFETCH(bool, undoable);
  auto* field = Control<QLineEdit>("Edit3");
  // setText() starts an empty undo history, so an undo available later can only come from the
  // drop.
  field->setText(QStringLiteral("ab"));
  QVERIFY(!field->isUndoAvailable());
  // The drag and drop events hold only a pointer to this object, so it has to outlive both.
  QMimeData data;
  data.setText(QString(length, u'7'));
  const QPoint point(field->width() / 2, field->height() / 2);
  // As a drag from elsewhere comes: it enters the field, then drops.
  QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(field, &enter);
  // Qt delivers a drop only where the drag was accepted, so a field that refused here would never
  // see the text.
  QVERIFY(enter.isAccepted());
  QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(field, &drop);
  // Where it lands depends on how far the field has scrolled.
  const QString kept = QString(std::min(length, field->maxLength() - 2), u'7');
  const QString text = field->text();
  // The text may land between the two letters, after them or before them. In each case the letters
  // survive and only the dropped text is cut, to maxLength() - 2 characters: 32,765 for a field
  // that holds 32,767.
  QVERIFY(text == u'a' + kept + u'b' || text == QStringLiteral("ab") + kept || text == kept + QStringLiteral("ab"));
  QCOMPARE(field->isUndoAvailable(), undoable);
}

// The roots are written before X is read. When X then fails, the finished roots stay and only the
// line is emptied, so the old line cannot be taken for the answer to the new inputs.
void MainWindowTest::partialOutputBeforeFailure() {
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
void MainWindowTest::resultsOpenAtTheirFirstCharacter() {
  // 100! has 158 digits, far more than the field can show at once.
  TypeInto(Control("SpinEdit1"), "100");
  Click("Button1");
  auto* factorial = Control<QLineEdit>("Edit2");
  QVERIFY(TextOf("Edit2").startsWith("9332621544"));
  // A line edit scrolls to keep its cursor in sight, so a cursor at 0 means that the first digits
  // are visible.
  QCOMPARE(factorial->cursorPosition(), 0);
  TypeInto(Control("Edit3"), "3,14159");
  Click("Button3");
  QCOMPARE(TextOf("Edit4"), QStringLiteral("2,65358979323535E-6"));
  QCOMPARE(Control<QLineEdit>("Edit4")->cursorPosition(), 0);
  // 3 to the power 40, 10505 out of 40000, and a root of 3x*x + x - 1, whose discriminant 13 has
  // no exact root. Edit10 is not typed: the roots are written before X is read, so its content
  // does not matter here.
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
void MainWindowTest::wideTangentLineStaysReadable() {
  auto* label = Control<QLabel>("Label15");
  // With a = 2147483647, b = c = 0 and X = -2147483648 the slope 2aX is -9223372032559808512 and
  // the constant -a*X*X is about -9.9E27. The constant is far beyond 64 bits, so this text also
  // shows that no digit is lost.
  const QString wide = QStringLiteral("y=-9903520309671356180765605888-9223372032559808512x");
  TypeInto(Control("Edit5"), "2147483647");
  TypeInto(Control("Edit6"), "0");
  TypeInto(Control("Edit9"), "0");
  TypeInto(Control("Edit10"), "-2147483648");
  Click("Button9");
  QCOMPARE(label->text(), wide);
  // right() is the label's last column. Once it reaches the parent's width, part of the text lies
  // outside the window.
  QVERIFY(label->geometry().right() >= label->parentWidget()->width());
  QCOMPARE(label->toolTip(), wide);
  QCOMPARE(label->accessibleName(), wide);
  QCOMPARE(label->accessibleDescription(), QStringLiteral("Уравнение касательной"));
  // What the hint shows of it: all of it.
  QCOMPARE(orvadel::platform::ShortHint(label->toolTip()), wide);

  // A short line on the same label, whose hint and accessible name were just filled. Both must be
  // emptied, while the description stays as it was.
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

void MainWindowTest::twoFailuresInARow() {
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
  // The boxes add up through the whole test, since only init() empties them: two from the sine and
  // cosine and two from the power.
  QCOMPARE(recorder_.boxes.size(), 4u);
  QCOMPARE(recorder_.boxes[3].text, QStringLiteral("Floating point overflow."));
  // The floating-point failure left nothing behind for the next calculation.
  TypeInto(Control("Edit5"), "5");
  TypeInto(Control("Edit6"), "2");
  Click("Button11");
  QCOMPARE(TextOf("Edit12"), QStringLiteral("10"));
  QVERIFY(form_->isEnabled());
}

// clang-format off
void MainWindowTest::spinFieldClampsWhenLeft_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("afterLeaving");
  QTest::newRow("0 becomes 1") << "0" << "1";
  QTest::newRow("70000 becomes 65535") << "70000" << "65535";
  QTest::newRow("-7 becomes 1") << "-7" << "1";
  QTest::newRow("65535 stays") << "65535" << "65535";
  QTest::newRow("+12 is an integer") << "+12" << "12";
  // Text that is no integer is not corrected on leaving. It is reported when the factorial is
  // asked for, as the row for 5,5 in calculation_data() shows.
  QTest::newRow("not an integer stays as typed") << "5,5" << "5,5";
  QTest::newRow("a lone sign stays") << "-" << "-";
  QTest::newRow("empty stays empty") << "" << "";
}
// clang-format on

void MainWindowTest::spinFieldClampsWhenLeft() {
  QFETCH(QString, typed);
  QFETCH(QString, afterLeaving);
  TypeInto(Control("SpinEdit1"), typed);
  // Checked before the focus moves: the limits 1 and 65535 are not applied while the user is still
  // typing.
  QCOMPARE(TextOf("SpinEdit1"), typed);
  QTest::mouseClick(Control("Edit2"), Qt::LeftButton);
  QCOMPARE(TextOf("SpinEdit1"), afterLeaving);
}

// The field settles its text only when the user moves on to another
// control: a menu opened or another window brought to the front over it
// leave the text as typed.
// clang-format off
void MainWindowTest::spinFieldKeepsTextWhenFocusLeavesWindow_data() {
  QTest::addColumn<bool>("toMenu");
  QTest::newRow("the menu opened") << true;
  QTest::newRow("another window in front") << false;
}
// clang-format on

void MainWindowTest::spinFieldKeepsTextWhenFocusLeavesWindow() {
  QFETCH(bool, toMenu);
  auto* spin = Control<orvadel::platform::TSpinEdit>("SpinEdit1");
  TypeInto(spin, "70000");
  QVERIFY(spin->hasFocus());
  if (toMenu) {
    auto* menu = Control<QMenu>("N1");
    // Clicks on the menu's title in the bar, as a user would, so the focus leaves the field the
    // same way.
    QTest::mouseClick(form_->menuBar(), Qt::LeftButton, {},
                      form_->menuBar()->actionGeometry(menu->menuAction()).center());
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QCOMPARE(spin->text(), QStringLiteral("70000"));
    menu->close();
  } else {
    // Lives only in this block and is destroyed at its end, which is why the main window is
    // activated again explicitly below.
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
void MainWindowTest::spinFieldFiltersTyping_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("beeps");
  QTest::newRow("digits") << "123" << "123" << 0;
  // One beep for each refused character, while the others still go in.
  QTest::newRow("letters refused") << "1a2b" << "12" << 2;
  QTest::newRow("comma is the separator") << "1,5" << "1,5" << 0;
  QTest::newRow("point is not") << "1.5" << "15" << 1;
  // The filter judges single characters and not the whole text, so "+-" is let in although it is
  // no number.
  QTest::newRow("signs") << "+-" << "+-" << 0;
  QTest::newRow("blank refused") << "1 2" << "12" << 1;
}
// clang-format on

void MainWindowTest::spinFieldFiltersTyping() {
  QFETCH(QString, typed);
  QFETCH(QString, text);
  QFETCH(int, beeps);
  // Empties the field before the beeps are read, so that clearing it does not count.
  TypeInto(Control("SpinEdit1"), "");
  // The counter runs on through the whole program, so only the difference from here on tells about
  // this row.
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
  // Works on the filtered text: "123" becomes "12", without a beep.
  QCOMPARE(TextOf("SpinEdit1"), text.chopped(1));
  QCOMPARE(orvadel::platform::BeepCount() - before, beeps + 2);
}

// clang-format off
void MainWindowTest::spinFieldArrowKeys_data() {
  QTest::addColumn<QString>("start");
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("after");
  QTest::newRow("up") << "5" << int(Qt::Key_Up) << "6";
  QTest::newRow("down") << "5" << int(Qt::Key_Down) << "4";
  QTest::newRow("up at the top") << "65535" << int(Qt::Key_Up) << "65535";
  QTest::newRow("down at the bottom") << "1" << int(Qt::Key_Down) << "1";
  QTest::newRow("up from above the top") << "70000" << int(Qt::Key_Up) << "65535";
  // Text that is no number steps as if it were the lower limit 1: up gives 2, and down, in the
  // next row, stays at 1.
  QTest::newRow("up from no number") << "5,5" << int(Qt::Key_Up) << "2";
  QTest::newRow("down from no number") << "abc" << int(Qt::Key_Down) << "1";
  QTest::newRow("page up does not step") << "5" << int(Qt::Key_PageUp) << "5";
}
// clang-format on

void MainWindowTest::spinFieldArrowKeys() {
  QFETCH(QString, start);
  QFETCH(int, key);
  QFETCH(QString, after);
  auto* spin = Control<orvadel::platform::TSpinEdit>("SpinEdit1");
  spin->setFocus();
  // Set on the inner line edit, past the key filter, because a start such as "abc" could not be
  // typed.
  spin->findChild<QLineEdit*>()->setText(start);
  QTest::keyClick(spin, Qt::Key(key));
  QCOMPARE(spin->text(), after);
}

void MainWindowTest::spinFieldArrowButtons() {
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
  // The second click finds the field at 65535 already and must neither go past it nor wrap round
  // to 1.
  QTest::mouseClick(spin, Qt::LeftButton, {}, up);
  QCOMPARE(spin->text(), QStringLiteral("65535"));

  // Holding an arrow repeats the step, first after 400 ms, then every
  // 100 ms: the style tells Qt's spin box so. The hold itself runs under a
  // style with pauses ten times shorter, to take no time worth waiting for.
  QCOMPARE(spin->style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, spin), 400);
  QCOMPARE(spin->style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, spin), 100);
  // setStyle() does not take ownership. The guard below is declared after this style and so runs
  // before it is destroyed, also when a check fails and returns early; the field never keeps a
  // pointer to a style that is gone.
  QuickRepeatStyle quick;
  spin->setStyle(&quick);
  const auto restore = qScopeGuard([spin] { spin->setStyle(nullptr); });
  const QPoint held = ArrowPoint(spin, QStyle::SC_SpinBoxUp);
  TypeInto(spin, "100");
  QTest::mousePress(spin, Qt::LeftButton, {}, held);
  // The press itself steps to 101, so 103 needs at least two repeats: the first after 40 ms, the
  // next 10 ms later.
  QTRY_VERIFY2(spin->text().toInt() >= 103, qPrintable(spin->text()));
  QTest::mouseRelease(spin, Qt::LeftButton, {}, held);
  const QString reached = spin->text();
  QSignalSpy steps(spin->findChild<QLineEdit*>(), &QLineEdit::textChanged);
  // wait() returns false when no change of text came within 100 ms, the time of ten repeats.
  QVERIFY(!steps.wait(10 * quick.kRate));  // and stops on release
  QCOMPARE(spin->text(), reached);
}

void MainWindowTest::decimalSeparatorFollowsSettings() {
  QCOMPARE(orvadel::DecimalSeparator, ',');
  const QByteArray saved = qgetenv("LC_ALL");
  // Changing the variable has no effect by itself; the settings are read again on the LocaleChange
  // event. postEvent() takes over the event, and processEvents() delivers it before the next
  // check.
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
  // A single box: the calculation with "0.5" succeeded, and only the comma was refused.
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
  change_to(saved.constData());
  QCOMPARE(orvadel::DecimalSeparator, ',');
  TypeInto(Control("Edit3"), "0,5");
  Click("Button3");
  QCOMPARE(TextOf("Edit4"), QStringLiteral("0,479425538604203"));
}

void MainWindowTest::hintShowsTextUpToBar() {
  QWidget* button = Control("Button1");
  QCOMPARE(button->toolTip(), QStringLiteral("Факториал : 1*2*3*...*n"));
  // Sends the event Qt would create after the pointer has rested on the control, which saves
  // waiting for the hover. It needs the position both in the control and on the screen.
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
  // The earlier hint may still be fading out. Without this the wait below could end at once on the
  // old hint, before the new one was up.
  QVERIFY(orvadel::testing::HideHintNow());
  ask_for_hint();
  QTRY_VERIFY(QToolTip::isVisible());
  QCOMPARE(QToolTip::text(), QStringLiteral("short"));
  // The form is shared by all tests, so the button gets its own hint back.
  button->setToolTip(QStringLiteral("Факториал : 1*2*3*...*n"));

  // Moving on to another hinted control while a hint shows: the next hint
  // comes after the short pause, for the control under the pointer.
  QWidget* other = Control("Button3");
  other->setToolTip("second");
  const QPoint inside(10, 10);
  QCursor::setPos(other->mapToGlobal(inside));
  QHelpEvent event(QEvent::ToolTip, inside, other->mapToGlobal(inside));
  QCoreApplication::sendEvent(other, &event);
  // Not yet shown right after the event: that is the pause. The next line then allows it a second
  // to appear.
  QVERIFY(!QToolTip::isVisible() || QToolTip::text() != "second");
  QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible() && QToolTip::text() == "second", 1000);
  QToolTip::hideText();
  other->setToolTip(QString());
}

// clang-format off
void MainWindowTest::returnAndEnterPressFocusedButton_data() {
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

void MainWindowTest::returnAndEnterPressFocusedButton() {
  QFETCH(QString, focused);
  QFETCH(int, key);
  QFETCH(QString, pressed);
  // QSignalSpy is a QObject and can be neither copied nor moved, so the vector holds pointers.
  std::vector<std::unique_ptr<QSignalSpy>> spies;
  QStringList names;
  // Watches the form's push buttons all together, so that a key pressing a wrong one, or one
  // beside the right one, is caught as well.
  for (QPushButton* button : form_->findChildren<QPushButton*>()) {
    spies.push_back(std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
    names << button->objectName();
  }
  QVERIFY(names.size() >= 10);
  Control(focused)->setFocus(Qt::TabFocusReason);
  // A control with a focus proxy passes the focus on, so the proxy is the one expected to hold it.
  QTRY_COMPARE(QApplication::focusWidget(),
               Control(focused)->focusProxy() ? Control(focused)->focusProxy() : Control(focused));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
  // Whatever the press started (a box, the error window) is over by now.
  QStringList clicked;
  for (size_t i = 0; i < spies.size(); ++i) {
    // Notes name and count, for example "Button3 x1", so a key that presses its button twice fails
    // too.
    if (!spies[i]->isEmpty()) clicked << QString("%1 x%2").arg(names[i]).arg(spies[i]->size());
  }
  QCOMPARE(clicked, pressed.isEmpty() ? QStringList() : QStringList{pressed + " x1"});
}

// Tab to "Sin", Space, OK on the box: the focus is on "Sin" again, not on
// the first control of the window.
void MainWindowTest::focusComesBackAfterFailureBox() {
  TypeInto(Control("Edit3"), "abc");
  // Button3 follows Edit3 in the tab order, so one Tab reaches "Sin".
  QTest::keyClick(Control("Edit3"), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), Control("Button3"));
  QTest::keyClick(Control("Button3"), Qt::Key_Space);
  QCOMPARE(recorder_.boxes.size(), 1u);
  QVERIFY(form_->isEnabled());
  QTRY_COMPARE(QApplication::focusWidget(), Control("Button3"));
}

// clang-format off
void MainWindowTest::errorWindowClosesAndFocusComesBack_data() {
  QTest::addColumn<QString>("way");
  QTest::newRow("click on Закрыть") << "click";
  QTest::newRow("Return on Закрыть") << "Return";
  QTest::newRow("Enter on Закрыть") << "Enter";
  QTest::newRow("Escape") << "Escape";
  QTest::newRow("title bar") << "close";
}
// clang-format on

void MainWindowTest::errorWindowClosesAndFocusComesBack() {
  QFETCH(QString, way);
  TypeInto(Control("Edit3"), "0");
  Control("Button6")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(Control("Button6"), Qt::Key_Space);  // "Ctg" of 0 is undefined
  QVERIFY(form_->ErrorWindow() && form_->ErrorWindow()->isVisible());
  QVERIFY(QTest::qWaitForWindowActive(form_->ErrorWindow()));
  // The button has to hold the focus before a key is sent, or Return and Enter would go elsewhere.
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

void MainWindowTest::menuBarAndDropDownShareOneFont() {
  auto* menu = form_->findChild<QMenu*>("N1");
  QVERIFY(menu);
  // QFontInfo compares the fonts really used, so two different requests that end in the same font
  // count as equal.
  const QFontInfo bar(form_->menuBar()->font());
  const QFontInfo drop_down(menu->font());
  QCOMPARE(bar.family(), drop_down.family());
  QCOMPARE(bar.pixelSize(), drop_down.pixelSize());
  QCOMPARE(bar.bold(), drop_down.bold());
  QCOMPARE(bar.italic(), drop_down.italic());
  // The desktop's menu font, not the window's small one.
  const QFontInfo desktop(QApplication::font("QMenu"));
  QCOMPARE(bar.family(), desktop.family());
  QCOMPARE(bar.pixelSize(), desktop.pixelSize());
  // The bar still fits its font: the form lies below it.
  QCOMPARE(form_->centralWidget()->geometry().top(), form_->menuBar()->geometry().bottom() + 1);
  QVERIFY(form_->menuBar()->height() >= form_->menuBar()->fontMetrics().height());
}

// The application comes first, as Qt needs it before any widget. The test is declared after it and
// so destroyed before it. qExec() returns the number of failed tests, which makes the exit code 0
// only when all passed.
int main(int argc, char** argv) {
  orvadel::platform::Application application(argc, argv);
  orvadel::platform::SetApplicationTitle(QStringLiteral("Orvadel"));
  MainWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
