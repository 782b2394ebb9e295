// The main window and the error window driven as a user drives them: typing
// into the fields and clicking the buttons, under the Russian locale.
#include <QCursor>
#include <QFontInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QToolTip>
#include <QWindow>
#include <memory>

#include "TestSupport.h"
#include "app/Orvadel.h"
#include "core/FloatEnv.h"
#include "core/NumericText.h"
#include "platform/Application.h"
#include "platform/MessageBox.h"
#include "platform/SpinEdit.h"
#include "ui_Errorfm.h"
#include "ui_Orvadel.h"
#include "windows/Errorfm.h"

using orvadel::Form1;
using orvadel::Form2;
using orvadel::testing::TypeInto;

namespace {

const QString kOld = QStringLiteral("old");
const QStringList kOutputs = {"Edit2", "Edit4", "Edit7", "Edit8", "Edit11", "Edit12"};

template <class T = QWidget>
T* Control(const QString& name) {
  auto* widget = Form1->findChild<T*>(name);
  if (!widget) qFatal("no control %s", qPrintable(name));
  return widget;
}

QString TextOf(const QString& name) {
  if (auto* edit = Form1->findChild<QLineEdit*>(name)) return edit->text();
  if (auto* spin = Form1->findChild<QAbstractSpinBox*>(name)) return spin->text();
  return Control<QLabel>(name)->text();
}

void Click(const QString& button) { QTest::mouseClick(Control(button), Qt::LeftButton); }

// Where a spin field's arrow buttons are, as its style draws them.
QPoint ArrowPoint(orvadel::platform::TSpinEdit* spin, QStyle::SubControl arrow) {
  QStyleOptionSpinBox option;
  option.initFrom(spin);
  option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxEditField;
  option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
  option.buttonSymbols = QAbstractSpinBox::UpDownArrows;
  option.frame = true;
  return spin->style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, spin).center();
}

const char* Sentence(const char* code) {
  static const std::map<std::string, const char*> sentences = {
      {"tg", "Тангенс от этого аргумента не определён"},
      {"ctg", "Котангенс от этого аргумента не определён"},
      {"sc", "Секонс от этого аргумента не определён"},
      {"csc", "Косеконс от этого аргумента не определён"},
      {"dlz", "Действительных корней нет!"},
      {"aiz", "Коэффицент при старшей степени не 0"},
      {"biz", "0 в степени не определён!"},
      {"mln", "a должно быть больше b"},
  };
  return sentences.at(code);
}

}  // namespace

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
  void failureBoxShowsAndProgramGoesOn();
  void partialOutputBeforeFailure();
  void twoFailuresInARow();
  void spinFieldClampsWhenLeft_data();
  void spinFieldClampsWhenLeft();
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
  std::unique_ptr<orvadel::TForm1> form_;
  orvadel::testing::BoxRecorder recorder_;
};

void MainWindowTest::initTestCase() {
  recorder_.Install();
  form_ = orvadel::CreateMainForm();
  QCOMPARE(Form1, form_.get());
  form_->show();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void MainWindowTest::cleanupTestCase() {
  recorder_.Uninstall();
  form_.reset();
  QVERIFY(Form1 == nullptr);
  QVERIFY(Form2 == nullptr);  // the error window went with its owner
}

void MainWindowTest::init() {
  if (Form2) Form2->hide();
  form_->setEnabled(true);
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  recorder_.boxes.clear();
}

void MainWindowTest::layoutFollowsTheTable() {
  struct Placed {
    const char* name;
    QRect rect;
  };
  const Placed table[] = {
      {"Button1", {232, 0, 75, 25}},   {"Edit2", {352, 0, 177, 21}},    {"Edit3", {176, 40, 177, 21}},
      {"Button3", {16, 72, 75, 25}},   {"Button4", {104, 72, 75, 25}},  {"Button5", {192, 72, 75, 25}},
      {"Button6", {280, 72, 75, 25}},  {"Button7", {368, 72, 75, 25}},  {"Button8", {456, 72, 75, 25}},
      {"Edit4", {184, 104, 169, 21}},  {"Edit5", {104, 136, 121, 21}},  {"Edit6", {256, 136, 121, 21}},
      {"Button9", {48, 216, 75, 25}},  {"Button10", {224, 192, 113, 25}}, {"Button11", {432, 216, 113, 25}},
      {"Edit7", {56, 248, 121, 21}},   {"Edit8", {56, 280, 121, 21}},   {"Edit9", {408, 136, 121, 21}},
      {"Edit10", {32, 328, 121, 21}},  {"Edit11", {208, 224, 153, 21}}, {"Edit12", {376, 248, 169, 21}},
      {"SpinEdit1", {16, 0, 185, 22}}, {"Label5", {16, 136, 51, 22}},   {"Label1", {80, 136, 21, 22}},
      {"Label2", {232, 136, 21, 22}},  {"Label13", {384, 136, 20, 22}}, {"Label3", {8, 168, 178, 22}},
      {"Label4", {32, 192, 109, 22}},  {"Label10", {16, 248, 34, 22}},  {"Label11", {16, 280, 34, 22}},
      {"Label6", {224, 168, 114, 22}}, {"Label7", {376, 168, 104, 22}}, {"Label8", {376, 192, 133, 22}},
      {"Label9", {376, 216, 51, 22}},  {"Label12", {0, 304, 480, 22}},  {"Label14", {8, 328, 24, 22}},
      {"Bevel1", {0, 32, 537, 17}},    {"Bevel2", {16, 128, 513, 17}},  {"Bevel3", {192, 168, 9, 153}},
      {"Bevel4", {368, 168, 17, 137}}, {"Bevel5", {192, 296, 353, 9}},
  };
  QWidget* client = form_->centralWidget();
  QCOMPARE(client->geometry().top(), form_->menuBar()->geometry().bottom() + 1);
  QCOMPARE(client->size(), QSize(551, 350));
  QCOMPARE(form_->size(), QSize(551, 350 + form_->menuBar()->height()));
  for (const Placed& placed : table) {
    QWidget* widget = Control(placed.name);
    QCOMPARE(widget->parentWidget(), client);
    QCOMPARE(widget->geometry(), placed.rect);
    QVERIFY2(client->rect().contains(widget->geometry()), placed.name);
  }
  QVERIFY(!(form_->windowFlags() & Qt::WindowMaximizeButtonHint));
  QVERIFY(form_->windowFlags() & Qt::WindowMinimizeButtonHint);
  QCOMPARE(form_->windowTitle(), QStringLiteral("Orvadel"));
  QVERIFY(!form_->windowIcon().pixmap(32).isNull());

  // Tab order, from the first control round to the first again.
  const QStringList order = {"Button1", "Edit2",  "Edit3",  "Button3",  "Button4",  "Button5",
                             "Button6", "Button7", "Button8", "Edit4",    "Edit5",    "Edit6",
                             "Button9", "Button10", "Button11", "Edit7",  "Edit8",    "Edit9",
                             "Edit10",  "Edit11", "Edit12", "SpinEdit1", "Button1"};
  Control(order.first())->setFocus(Qt::OtherFocusReason);
  for (int i = 1; i < order.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focused = QApplication::focusWidget();
    while (focused && focused->objectName().isEmpty()) focused = focused->parentWidget();
    QVERIFY(focused);
    QCOMPARE(focused->objectName(), order.at(i));
  }

  auto* menu = form_->findChild<QMenu*>("N1");
  QVERIFY(menu);
  QCOMPARE(menu->title(), QStringLiteral("Информация"));
  QStringList entries;
  for (QAction* action : menu->actions()) entries << (action->isSeparator() ? "-" : action->text());
  QCOMPARE(entries, (QStringList{"О программе", "Об авторе", "-", "FAQ"}));

  if (const QByteArray dir = qgetenv("ORVADEL_SCREENSHOT_DIR"); !dir.isEmpty()) {
    form_->grab().save(QString::fromLocal8Bit(dir) + "/main-window-offscreen.png");
  }
}

void MainWindowTest::fontsAreTheDesignedOnes() {
  for (const char* name : {"Button1", "Button9", "Label3", "Label12", "Label15"}) {
    const QFont font = Control(name)->font();
    QCOMPARE(font.pixelSize(), 19);
    QVERIFY(font.bold());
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
  QVERIFY(Control<QLabel>("Label3")->fontMetrics().inFont(QChar(u'Ш')));
}

void MainWindowTest::calculation_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QStringList>("inputs");   // "Field=text"
  QTest::addColumn<QStringList>("outputs");  // "Field=text" after the click
  QTest::addColumn<QString>("code");         // error window expected
  QTest::addColumn<QString>("failure");      // failure box expected

  auto row = [](const char* name, const char* button, QStringList inputs, QStringList outputs,
                const char* code = "", const char* failure = "") {
    QTest::newRow(name) << button << inputs << outputs << code << failure;
  };
  row("factorial 5", "Button1", {"SpinEdit1=5"}, {"Edit2=120", "SpinEdit1=5"});
  row("factorial 13 wraps", "Button1", {"SpinEdit1=13"}, {"Edit2=1932053504"});
  row("factorial 34 wraps to 0", "Button1", {"SpinEdit1=34"}, {"Edit2=0"});
  row("factorial of 0 clamps to 1", "Button1", {"SpinEdit1=0"}, {"SpinEdit1=1", "Edit2=1"});
  row("factorial of 5,5 fails", "Button1", {"SpinEdit1=5,5"}, {"SpinEdit1=5,5", "Edit2=old"}, "",
      "'5,5' is not a valid integer value.");
  row("sin 0", "Button3", {"Edit3=0"}, {"Edit4=0"});
  row("sin 0,5", "Button3", {"Edit3=0,5"}, {"Edit4=0,479425538604203"});
  row("cos 0", "Button4", {"Edit3=0"}, {"Edit4=1"});
  row("tg 0", "Button5", {"Edit3=0"}, {"Edit4=0"});
  row("ctg 0", "Button6", {"Edit3=0"}, {"Edit4=old"}, "ctg");
  row("sc 0", "Button7", {"Edit3=0"}, {"Edit4=old"}, "sc");
  row("csc 0", "Button8", {"Edit3=0"}, {"Edit4=1"});
  row("tg at pi/2", "Button5", {"Edit3=1,5707963267949"}, {"Edit4=old"}, "tg");
  row("csc 1E19", "Button8", {"Edit3=1E19"}, {"Edit4=old"}, "csc");
  row("sin 1E19", "Button3", {"Edit3=1E19"}, {"Edit4=0"});
  row("tg 1E19 fails", "Button5", {"Edit3=1E19"}, {"Edit4=old"}, "", "Invalid floating point operation.");
  row("sin abc fails", "Button3", {"Edit3=abc"}, {"Edit4=old"}, "", "'abc' is not a valid floating point value.");
  row("sin with a point fails", "Button3", {"Edit3=1.5"}, {"Edit4=old"}, "",
      "'1.5' is not a valid floating point value.");
  row("roots and line y=2-1x", "Button9", {"Edit5=1", "Edit6=-3", "Edit9=2", "Edit10=0"},
      {"Edit7=2", "Edit8=1", "Label15=y=2-1x"});
  row("double root, y=4x", "Button9", {"Edit5=1", "Edit6=2", "Edit9=1", "Edit10=1"},
      {"Edit7=-1", "Edit8=-1", "Label15=y=4x"});
  row("line y=0", "Button9", {"Edit5=1", "Edit6=-2", "Edit9=0", "Edit10=0"}, {"Edit7=2", "Edit8=0", "Label15=y=0"});
  row("line y=-1+2x", "Button9", {"Edit5=1", "Edit6=0", "Edit9=-4", "Edit10=3"},
      {"Edit7=2", "Edit8=-2", "Label15=y=-1+2x"});
  row("line y=12", "Button9", {"Edit5=1", "Edit6=-2", "Edit9=-3", "Edit10=5"},
      {"Edit7=3", "Edit8=-1", "Label15=y=12"});
  row("no real roots", "Button9", {"Edit5=2", "Edit6=1", "Edit9=3"}, {"Edit7=old", "Edit8=old", "Label15=old"}, "dlz");
  row("a is 0 for roots", "Button9", {"Edit5=0", "Edit6=x", "Edit9=y"}, {"Edit7=old", "Edit8=old"}, "aiz");
  row("roots with bad c", "Button9", {"Edit5=1", "Edit6=q", "Edit9=w"}, {"Edit7=old"}, "",
      "'w' is not a valid integer value.");
  row("power 2^10", "Button10", {"Edit5=2", "Edit6=10"}, {"Edit11= 1.02400000000000E+0003"});
  row("power 2^-1", "Button10", {"Edit5=2", "Edit6=-1"}, {"Edit11= 5.00000000000000E-0001"});
  row("power -3^3", "Button10", {"Edit5=-3", "Edit6=3"}, {"Edit11=-2.70000000000000E+0001"});
  row("power 5^0", "Button10", {"Edit5=5", "Edit6=0"}, {"Edit11= 1.00000000000000E+0000"});
  row("power of 0", "Button10", {"Edit5=0", "Edit6=5"}, {"Edit11=old"}, "biz");
  row("combinations 5 by 2", "Button11", {"Edit5=5", "Edit6=2"}, {"Edit12=10"});
  row("combinations 13 by 1", "Button11", {"Edit5=13", "Edit6=1"}, {"Edit12=4"});
  row("combinations 5 by 0", "Button11", {"Edit5=5", "Edit6=0"}, {"Edit12=0"});
  row("combinations 0 by -1", "Button11", {"Edit5=0", "Edit6=-1"}, {"Edit12=0"});
  row("combinations 5 by 5", "Button11", {"Edit5=5", "Edit6=5"}, {"Edit12=old"}, "mln");
  row("combinations 0 by 5", "Button11", {"Edit5=0", "Edit6=5"}, {"Edit12=old"}, "mln");
  row("combinations 35 by 1 fails", "Button11", {"Edit5=35", "Edit6=1"}, {"Edit12=old"}, "",
      "Invalid floating point operation.");
}

void MainWindowTest::calculation() {
  QFETCH(QString, button);
  QFETCH(QStringList, inputs);
  QFETCH(QStringList, outputs);
  QFETCH(QString, code);
  QFETCH(QString, failure);

  for (const QString& name : kOutputs) Control<QLineEdit>(name)->setText(kOld);
  Control<QLabel>("Label15")->setText(kOld);
  for (const QString& input : inputs) {
    const qsizetype eq = input.indexOf('=');
    TypeInto(Control(input.left(eq)), input.mid(eq + 1));
  }
  Click(button);

  for (const QString& output : outputs) {
    const qsizetype eq = output.indexOf('=');
    QCOMPARE(TextOf(output.left(eq)), output.mid(eq + 1));
  }
  if (code.isEmpty()) {
    QVERIFY(!Form2 || !Form2->isVisible());
    QVERIFY(form_->isEnabled());
  } else {
    QVERIFY(Form2 && Form2->isVisible());
    QCOMPARE(Form2->Controls().Label1->text(), QString::fromUtf8(Sentence(qPrintable(code))));
    QCOMPARE(orvadel::ErrorKind, code.toStdString());
    QVERIFY(!form_->isEnabled());
    QVERIFY(Form2->isEnabled());
  }
  if (failure.isEmpty()) {
    QCOMPARE(recorder_.boxes.size(), 0u);
  } else {
    QCOMPARE(recorder_.boxes.size(), 1u);
    QCOMPARE(recorder_.boxes[0].text, failure);
    QVERIFY(form_->isEnabled());
  }
}

void MainWindowTest::errorWindowBlocksMainWindow_data() {
  QTest::addColumn<bool>("byButton");
  QTest::newRow("closed with Закрыть") << true;
  QTest::newRow("closed from the title bar") << false;
}

void MainWindowTest::errorWindowBlocksMainWindow() {
  QFETCH(bool, byButton);
  TypeInto(Control("Edit3"), "0");
  Control<QLineEdit>("Edit4")->setText(kOld);
  Click("Button6");
  QVERIFY(Form2 && Form2->isVisible());
  QCOMPARE(Form2->windowTitle(), QStringLiteral("Ошибка!"));
  QCOMPARE(Form2->size(), QSize(421, 70));
  QVERIFY(Form2->parentWidget() == nullptr);
  QVERIFY(!form_->isEnabled());
  QCOMPARE(Form2->windowHandle()->transientParent(), form_->windowHandle());
  if (const QByteArray dir = qgetenv("ORVADEL_SCREENSHOT_DIR"); !dir.isEmpty()) {
    Form2->grab().save(QString::fromLocal8Bit(dir) + "/error-window-offscreen.png");
  }

  // The blocked main window ignores clicks and typing.
  Click("Button4");
  QTest::keyClicks(Control("Edit3"), "5");
  QCOMPARE(TextOf("Edit4"), kOld);
  QCOMPARE(TextOf("Edit3"), QStringLiteral("0"));

  QVERIFY(Form2->isEnabled());
  if (byButton) {
    QTest::mouseClick(Form2->Controls().Button1, Qt::LeftButton);
  } else {
    QVERIFY(Form2->close());
  }
  QVERIFY(!Form2->isVisible());
  QVERIFY(form_->isEnabled());
  Click("Button4");
  QCOMPARE(TextOf("Edit4"), QStringLiteral("1"));
}

void MainWindowTest::errorWindowKeepsOneObject() {
  TypeInto(Control("Edit3"), "0");
  Click("Button6");
  QVERIFY(Form2 && Form2->isVisible());
  orvadel::TForm2* first = Form2;
  QCOMPARE(Form2->Controls().Label1->text(), QString::fromUtf8(Sentence("ctg")));
  QTest::mouseClick(Form2->Controls().Button1, Qt::LeftButton);

  TypeInto(Control("Edit5"), "0");
  Click("Button10");
  QCOMPARE(Form2, first);
  QCOMPARE(Form2->Controls().Label1->text(), QString::fromUtf8(Sentence("biz")));
  // The label sizes itself to the sentence; the window keeps its size.
  QCOMPARE(Form2->Controls().Label1->width(), Form2->Controls().Label1->sizeHint().width());
  QCOMPARE(Form2->size(), QSize(421, 70));

  // An unknown code leaves the sentence as it was.
  Form2->hide();
  form_->ShowErrorWindow("xyz");
  QCOMPARE(Form2->Controls().Label1->text(), QString::fromUtf8(Sentence("biz")));
  Form2->close();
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
  QVERIFY2(!box.enabled_windows.contains("TForm1"), "the main window was usable behind the box");
  QCOMPARE(TextOf("Edit4"), kOld);
  QVERIFY(form_->isEnabled());
  QTRY_COMPARE(QApplication::activeWindow(), form_.get());
  TypeInto(Control("Edit3"), "0");
  Click("Button4");
  QCOMPARE(TextOf("Edit4"), QStringLiteral("1"));
}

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
  QCOMPARE(TextOf("Label15"), QStringLiteral("y=line before"));
  QCOMPARE(recorder_.boxes.size(), 1u);
  QCOMPARE(recorder_.boxes[0].text, QStringLiteral("'abc' is not a valid integer value."));
}

void MainWindowTest::twoFailuresInARow() {
  TypeInto(Control("Edit3"), "x1");
  Click("Button3");
  Click("Button4");
  QCOMPARE(recorder_.boxes.size(), 2u);
  for (const auto& box : recorder_.boxes) {
    QCOMPARE(box.text, QStringLiteral("'x1' is not a valid floating point value."));
  }
  TypeInto(Control("Edit5"), "35");
  TypeInto(Control("Edit6"), "2");
  Click("Button11");
  Click("Button11");
  QCOMPARE(recorder_.boxes.size(), 4u);
  QCOMPARE(recorder_.boxes[3].text, QStringLiteral("Invalid floating point operation."));
  // The floating-point failure left nothing behind for the next calculation.
  TypeInto(Control("Edit5"), "5");
  Click("Button11");
  QCOMPARE(TextOf("Edit12"), QStringLiteral("10"));
  QVERIFY(form_->isEnabled());
}

void MainWindowTest::spinFieldClampsWhenLeft_data() {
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

void MainWindowTest::spinFieldClampsWhenLeft() {
  QFETCH(QString, typed);
  QFETCH(QString, afterLeaving);
  TypeInto(Control("SpinEdit1"), typed);
  QCOMPARE(TextOf("SpinEdit1"), typed);
  QTest::mouseClick(Control("Edit2"), Qt::LeftButton);
  QCOMPARE(TextOf("SpinEdit1"), afterLeaving);
}

void MainWindowTest::spinFieldFiltersTyping_data() {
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

void MainWindowTest::spinFieldFiltersTyping() {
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

void MainWindowTest::spinFieldArrowKeys_data() {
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

void MainWindowTest::spinFieldArrowKeys() {
  QFETCH(QString, start);
  QFETCH(int, key);
  QFETCH(QString, after);
  auto* spin = Control<orvadel::platform::TSpinEdit>("SpinEdit1");
  spin->setFocus();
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
  QTest::mouseClick(spin, Qt::LeftButton, {}, up);
  QCOMPARE(spin->text(), QStringLiteral("65535"));

  // Holding an arrow repeats the step.
  TypeInto(spin, "100");
  QTest::mousePress(spin, Qt::LeftButton, {}, up);
  QTest::qWait(1000);
  QTest::mouseRelease(spin, Qt::LeftButton, {}, up);
  const int reached = spin->text().toInt();
  QVERIFY2(reached >= 103, qPrintable(spin->text()));
  QTest::qWait(300);
  QCOMPARE(spin->text().toInt(), reached);  // and stops on release
}

void MainWindowTest::decimalSeparatorFollowsSettings() {
  QCOMPARE(orvadel::DecimalSeparator, ',');
  const QByteArray saved = qgetenv("LC_ALL");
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
  QCOMPARE(recorder_.boxes.size(), 1u);
  QCOMPARE(recorder_.boxes[0].text, QStringLiteral("'0,5' is not a valid floating point value."));
  // The spin field takes the new separator and refuses the old one.
  TypeInto(Control("SpinEdit1"), "1.5,");
  QCOMPARE(TextOf("SpinEdit1"), QStringLiteral("1.5"));

  change_to("C");
  QCOMPARE(orvadel::DecimalSeparator, '.');
  change_to(saved.constData());
  QCOMPARE(orvadel::DecimalSeparator, ',');
  TypeInto(Control("Edit3"), "0,5");
  Click("Button3");
  QCOMPARE(TextOf("Edit4"), QStringLiteral("0,479425538604203"));
}

void MainWindowTest::hintShowsTextUpToBar() {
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
  QTest::qWait(2600);  // the first hint has fallen asleep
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

void MainWindowTest::returnAndEnterPressFocusedButton_data() {
  QTest::addColumn<QString>("focused");
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("pressed");  // empty: no button
  const char* buttons[] = {"Button1", "Button3", "Button4", "Button5",  "Button6",
                           "Button7", "Button8", "Button9", "Button10", "Button11"};
  for (const char* button : buttons) {
    QTest::addRow("Return on %s", button) << button << int(Qt::Key_Return) << button;
    QTest::addRow("Enter on %s", button) << button << int(Qt::Key_Enter) << button;
  }
  QTest::newRow("Return in a text field") << "Edit3" << int(Qt::Key_Return) << "";
  QTest::newRow("Enter in a text field") << "Edit3" << int(Qt::Key_Enter) << "";
  QTest::newRow("Return in a result field") << "Edit12" << int(Qt::Key_Return) << "";
  QTest::newRow("Return in the spin field") << "SpinEdit1" << int(Qt::Key_Return) << "";
}

void MainWindowTest::returnAndEnterPressFocusedButton() {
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
  QTRY_COMPARE(QApplication::focusWidget(), Control(focused)->focusProxy() ? Control(focused)->focusProxy()
                                                                            : Control(focused));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
  // Whatever the press started (a box, the error window) is over by now.
  QStringList clicked;
  for (size_t i = 0; i < spies.size(); ++i) {
    if (!spies[i]->isEmpty()) clicked << QString("%1 x%2").arg(names[i]).arg(spies[i]->size());
  }
  QCOMPARE(clicked, pressed.isEmpty() ? QStringList() : QStringList{pressed + " x1"});
}

// Tab to "Sin", Space, OK on the box: the focus is on "Sin" again, not on
// the first control of the window.
void MainWindowTest::focusComesBackAfterFailureBox() {
  TypeInto(Control("Edit3"), "abc");
  QTest::keyClick(Control("Edit3"), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), Control("Button3"));
  QTest::keyClick(Control("Button3"), Qt::Key_Space);
  QCOMPARE(recorder_.boxes.size(), 1u);
  QVERIFY(form_->isEnabled());
  QTRY_COMPARE(QApplication::focusWidget(), Control("Button3"));
}

void MainWindowTest::errorWindowClosesAndFocusComesBack_data() {
  QTest::addColumn<QString>("way");
  QTest::newRow("click on Закрыть") << "click";
  QTest::newRow("Return on Закрыть") << "Return";
  QTest::newRow("Enter on Закрыть") << "Enter";
  QTest::newRow("Escape") << "Escape";
  QTest::newRow("title bar") << "close";
}

void MainWindowTest::errorWindowClosesAndFocusComesBack() {
  QFETCH(QString, way);
  TypeInto(Control("Edit3"), "0");
  Control("Button6")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(Control("Button6"), Qt::Key_Space);  // "Ctg" of 0 is undefined
  QVERIFY(Form2 && Form2->isVisible());
  QVERIFY(QTest::qWaitForWindowActive(Form2));
  QTRY_COMPARE(QApplication::focusWidget(), Form2->Controls().Button1);
  QWidget* focus = QApplication::focusWidget();
  if (way == "click") QTest::mouseClick(Form2->Controls().Button1, Qt::LeftButton);
  if (way == "Return") QTest::keyClick(focus, Qt::Key_Return);
  if (way == "Enter") QTest::keyClick(focus, Qt::Key_Enter);
  if (way == "Escape") QTest::keyClick(focus, Qt::Key_Escape);
  if (way == "close") QVERIFY(Form2->close());
  QVERIFY(!Form2->isVisible());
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

int main(int argc, char** argv) {
  orvadel::SetDefaultFloatingPointSettings();
  orvadel::platform::Application application(argc, argv);
  orvadel::platform::SetApplicationTitle(QStringLiteral("Orvadel"));
  MainWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
