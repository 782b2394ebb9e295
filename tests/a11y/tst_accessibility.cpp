// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// What a screen reader finds in the windows, read through Qt's accessibility
// interfaces (the ones the AT-SPI bridge serves): window names, a name for
// every control that takes the focus, the names of the main window's fields,
// and the text of the custom controls.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "app/Orvadel.h"
#include "app/Spoken.h"
#include "platform/AccessibleEdit.h"
#include "platform/Announcer.h"
#include "ui_Orvadel.h"
#include "controls/DrLabel.h"
#include "controls/Marquee.h"
#include "tests/app/TestSupport.h"
#include "windows/Errorfm.h"
#include "windows/Faq.h"
#include "windows/authabout.h"
#include "windows/prabout.h"

namespace {

QAccessibleInterface* Accessible(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  if (!iface) qFatal("no accessible interface for %s", qPrintable(object->objectName()));
  return iface;
}

QString NameOf(QObject* object) { return Accessible(object)->text(QAccessible::Name); }
QString DescriptionOf(QObject* object) { return Accessible(object)->text(QAccessible::Description); }

// One window a user can reach: how it is opened, and what a screen reader
// must announce for it. Another window is covered by one more row.
struct WindowCase {
  const char* tag;
  std::function<QWidget*(orvadel::TForm1&)> open;
  QString title;
  // Controls whose announced name is fixed, by object name.
  std::vector<std::pair<const char*, QString>> names;
};

const std::vector<WindowCase>& Windows() {
  static const std::vector<WindowCase> windows = {
      {"main window",
       [](orvadel::TForm1& main) -> QWidget* { return &main; },
       QStringLiteral("Orvadel"),
       {
           {"SpinEdit1", QStringLiteral("число эн")},
           {"Edit2", QStringLiteral("Результат факториала")},
           {"Edit3", QStringLiteral("аргумент икс")},
           {"Edit4", QStringLiteral("Результат тригонометрической функции")},
           {"Edit5", QStringLiteral("коэффициент а")},
           {"Edit6", QStringLiteral("коэффициент бэ")},
           {"Edit9", QStringLiteral("коэффициент цэ")},
           {"Edit7", QStringLiteral("корень икс один")},
           {"Edit8", QStringLiteral("корень икс два")},
           {"Edit10", QStringLiteral("абсцисса икс")},
           {"Edit11", QStringLiteral("а в степени бэ")},
           {"Edit12", QStringLiteral("количество комбинаций из а по бэ")},
           // Buttons are announced by their captions; the end-to-end tests
           // find them that way too.
           {"Button1", QStringLiteral("n !")},
           {"Button3", QStringLiteral("Sin")},
           {"Button4", QStringLiteral("Cos")},
           {"Button5", QStringLiteral("Tg")},
           {"Button6", QStringLiteral("Ctg")},
           {"Button7", QStringLiteral("Sc")},
           {"Button8", QStringLiteral("Csc")},
           {"Button9", QStringLiteral("Решить")},
           {"Button10", QStringLiteral("Подсчитать")},
           {"Button11", QStringLiteral("Подсчитать")},
       }},
      {"error window",
       [](orvadel::TForm1& main) -> QWidget* {
         main.ShowErrorWindow(orvadel::ErrorCode::kCtg);
         return main.ErrorWindow();
       },
       QStringLiteral("Ошибка!"),
       {
           {"Button1", QStringLiteral("Закрыть")},
           {"Label1", orvadel::testing::SentenceOf("ctg")},
       }},
  };
  return windows;
}

// The controls a user reaches with Tab. A widget that hands its focus on
// (a spin box's inner line edit to the spin box) is announced as the one it
// hands it to, which is checked instead.
std::vector<QWidget*> FocusableControls(QWidget* window) {
  std::vector<QWidget*> found;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(window) || !(widget->focusPolicy() & Qt::TabFocus)) continue;
    if (widget->focusProxy()) continue;
    found.push_back(widget);
  }
  return found;
}

QString Describe(QWidget* widget) {
  return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName();
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanupTestCase();

  void windowIsAnnouncedByItsCaption_data() { windowRows(); }
  void windowIsAnnouncedByItsCaption();
  void everyFocusableControlHasAName_data() { windowRows(); }
  void everyFocusableControlHasAName();
  void focusableControlsCanBeToldApart_data() { windowRows(); }
  void focusableControlsCanBeToldApart();
  void controlsHaveTheirNames_data() { windowRows(); }
  void controlsHaveTheirNames();
  void shownTextIsAnnounced_data() { windowRows(); }
  void shownTextIsAnnounced();
  void tangentLineIsAnnounced();
  void marqueeAnnouncesItsWholeText();
  void raisedLabelAnnouncesItsCaption();
  void calculationSaysItsResult_data();
  void calculationSaysItsResult();
  void numberInWords_data();
  void numberInWords();
  void tangentLineInWords_data();
  void tangentLineInWords();
  void fieldTextIsOneAttributeRun();
  void fieldThatCannotChangeIsReadOnly();
  void windowIsReadWhole_data();
  void windowIsReadWhole();
  void textAroundAnOffset_data();
  void textAroundAnOffset();

 private:
  static void windowRows();
  QWidget* OpenRow();

  std::unique_ptr<orvadel::TForm1> form_;
};

void AccessibilityTest::windowRows() {
  QTest::addColumn<int>("row");
  for (int row = 0; row < static_cast<int>(Windows().size()); ++row) {
    QTest::newRow(Windows()[row].tag) << row;
  }
}

QWidget* AccessibilityTest::OpenRow() {
  QFETCH(int, row);
  QWidget* window = Windows().at(row).open(*form_);
  if (!window) return nullptr;
  window->show();
  if (!QTest::qWaitForWindowExposed(window)) return nullptr;
  return window;
}

void AccessibilityTest::initTestCase() {
  // As the program's application object does.
  orvadel::platform::InstallEditAccessibility();
  form_ = orvadel::CreateMainForm();
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void AccessibilityTest::init() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window != form_.get() && window->isVisible()) window->hide();
  }
  form_->setEnabled(true);
}

void AccessibilityTest::cleanupTestCase() { form_.reset(); }

void AccessibilityTest::windowIsAnnouncedByItsCaption() {
  QWidget* window = OpenRow();
  QVERIFY(window);
  QFETCH(int, row);
  QAccessibleInterface* iface = Accessible(window);
  QCOMPARE(iface->text(QAccessible::Name), Windows().at(row).title);
  QVERIFY2(iface->role() == QAccessible::Window || iface->role() == QAccessible::Dialog ||
               iface->role() == QAccessible::AlertMessage,
           qPrintable(QString::number(iface->role(), 16)));
  // Reachable from the application's root, as a reader walks it.
  QAccessibleInterface* root = Accessible(qApp);
  bool listed = false;
  for (int i = 0; i < root->childCount(); ++i) listed = listed || root->child(i)->object() == window;
  QVERIFY(listed);
}

void AccessibilityTest::everyFocusableControlHasAName() {
  QWidget* window = OpenRow();
  QVERIFY(window);
  const std::vector<QWidget*> controls = FocusableControls(window);
  QVERIFY(!controls.empty());
  for (QWidget* control : controls) {
    QAccessibleInterface* iface = Accessible(control);
    QVERIFY2(!iface->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(Describe(control)));
    QVERIFY2(iface->state().focusable, qPrintable(Describe(control)));
    // The reader's tree leads to the control through its parents.
    QAccessibleInterface* up = iface;
    while (up && up->object() != window) up = up->parent();
    QVERIFY2(up, qPrintable(Describe(control)));
  }
}

// Two controls with the same name (the two "Подсчитать" buttons) must at
// least differ in their description, or the reader cannot say which is which.
void AccessibilityTest::focusableControlsCanBeToldApart() {
  QWidget* window = OpenRow();
  QVERIFY(window);
  QHash<QString, QString> seen;
  for (QWidget* control : FocusableControls(window)) {
    const QString announced = NameOf(control) + QChar('|') + DescriptionOf(control);
    QVERIFY2(!seen.contains(announced),
             qPrintable(Describe(control) + " is announced like " + seen.value(announced) + ": " + announced));
    seen.insert(announced, Describe(control));
  }
}

void AccessibilityTest::controlsHaveTheirNames() {
  QWidget* window = OpenRow();
  QVERIFY(window);
  QFETCH(int, row);
  for (const auto& [object_name, expected] : Windows().at(row).names) {
    auto* control = window->findChild<QWidget*>(QString::fromLatin1(object_name));
    QVERIFY2(control, object_name);
    QCOMPARE(NameOf(control), expected);
  }
}

// Text the window shows is what a reader can read: labels by their name (or,
// with a name of their own, through the text they hold), fields through their
// text interface.
void AccessibilityTest::shownTextIsAnnounced() {
  QWidget* window = OpenRow();
  QVERIFY(window);
  for (QLabel* label : window->findChildren<QLabel*>()) {
    if (label->text().isEmpty() || !label->isVisibleTo(window)) continue;
    QAccessibleInterface* iface = Accessible(label);
    const QString text = label->text();
    QString read = iface->text(QAccessible::Name);
    if (read != text) read = iface->text(QAccessible::Description);
    if (read != text) read = iface->text(QAccessible::Value);
    if (read != text && iface->textInterface()) {
      read = iface->textInterface()->text(0, iface->textInterface()->characterCount());
    }
    QVERIFY2(read == text, qPrintable(Describe(label) + ": " + text));
  }
  auto check_text = [](QWidget* field, const QString& shown) {
    QAccessibleTextInterface* text = Accessible(field)->textInterface();
    QVERIFY2(text, qPrintable(Describe(field)));
    QCOMPARE(text->text(0, text->characterCount()), shown);
  };
  for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
    if (edit->isVisibleTo(window) && !edit->focusProxy()) check_text(edit, edit->text());
  }
  for (QAbstractSpinBox* spin : window->findChildren<QAbstractSpinBox*>()) {
    if (spin->isVisibleTo(window)) check_text(spin, spin->text());
  }
}

// The tangent line's label is announced by the line it shows, and says what
// that line is in its description.
void AccessibilityTest::tangentLineIsAnnounced() {
  auto& ui = form_->Controls();
  ui.Edit5->setText("1");
  ui.Edit6->setText("-3");
  ui.Edit9->setText("2");
  ui.Edit10->setText("0");
  QTest::mouseClick(ui.Button9, Qt::LeftButton);
  QCOMPARE(ui.Label15->text(), QStringLiteral("y=2-3x"));
  QAccessibleInterface* iface = Accessible(ui.Label15);
  QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("y=2-3x"));
  QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Уравнение касательной"));
}

void AccessibilityTest::marqueeAnnouncesItsWholeText() {
  QWidget window;
  auto* marquee = new orvadel::controls::TMarquee(&window);
  marquee->setScrollText(QStringLiteral("Бегущая строка") + QString(10, QChar(' ')));
  marquee->setScrollDelay(1000000);
  marquee->setActive(true);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QAccessibleInterface* iface = Accessible(marquee);
  QCOMPARE(iface->role(), QAccessible::StaticText);
  QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Бегущая строка"));
  // Scrolling does not change what is announced.
  for (int i = 0; i < 20; ++i) marquee->TimerTick();
  QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Бегущая строка"));
  marquee->setScrollText(QStringLiteral("Другой текст "));
  QCOMPARE(Accessible(marquee)->text(QAccessible::Name), QStringLiteral("Другой текст"));
  // A name given by the form wins over the text.
  marquee->setAccessibleName(QStringLiteral("О программе"));
  QCOMPARE(Accessible(marquee)->text(QAccessible::Name), QStringLiteral("О программе"));
  QCOMPARE(Accessible(&window)->indexOfChild(Accessible(marquee)) >= 0, true);
}

void AccessibilityTest::raisedLabelAnnouncesItsCaption() {
  QWidget window;
  auto* label = new orvadel::controls::TDRLabel(&window);
  label->setText(QStringLiteral("Возможные трудности при работе"));
  label->Loaded();
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QAccessibleInterface* iface = Accessible(label);
  QCOMPARE(iface->role(), QAccessible::StaticText);
  QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Возможные трудности при работе"));
  label->setText(QStringLiteral("Orvadel"));
  QCOMPARE(Accessible(label)->text(QAccessible::Name), QStringLiteral("Orvadel"));
}

// Each kind of result says what was computed and the result in words. The
// test's process writes decimals with a point (it reads no regional
// settings).
// clang-format off
void AccessibilityTest::calculationSaysItsResult_data() {
  QTest::addColumn<QStringList>("fields");  // object name, text, ...
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("said");
  QTest::newRow("factorial") << QStringList{"SpinEdit1", "5"} << "Button1" << QStringLiteral("120, факториал");
  QTest::newRow("cosine") << QStringList{"Edit3", "0"} << "Button4" << QStringLiteral("1, косинус");
  QTest::newRow("sine, decimal separator") << QStringList{"Edit3", "1"} << "Button3"
      << QStringLiteral("0 точка 8 4 1 4 7 0 9 8 4 8 0 7 8 9 7, синус");
  QTest::newRow("secant") << QStringList{"Edit3", "0"} << "Button7" << QStringLiteral("1, секанс");
  QTest::newRow("roots") << QStringList{"Edit5", "1", "Edit6", "-3", "Edit9", "2", "Edit10", "1"} << "Button9"
                         << QStringLiteral("Корни 2 и 1. Касательная игрек равно 1 минус 1 икс");
  QTest::newRow("roots, halves") << QStringList{"Edit5", "4", "Edit6", "0", "Edit9", "-1", "Edit10", "0"} << "Button9"
      << QStringLiteral("Корни 0 точка 5 и минус 0 точка 5. "
                        "Касательная игрек равно минус 1");
  QTest::newRow("power, scientific form") << QStringList{"Edit5", "2", "Edit6", "10"} << "Button10"
      << QStringLiteral("1 точка 0 2 4 0 0 0 0 0 0 0 0 0 0 0 умножить на десять в степени 3, а в степени бэ");
  QTest::newRow("combinations") << QStringList{"Edit5", "6", "Edit6", "3"} << "Button11"
                                << QStringLiteral("20, количество комбинаций");
}
// clang-format on

void AccessibilityTest::calculationSaysItsResult() {
  QFETCH(QStringList, fields);
  QFETCH(QString, button);
  QFETCH(QString, said);
  auto& ui = form_->Controls();
  for (int i = 0; i + 1 < fields.size(); i += 2) {
    QWidget* field = form_->findChild<QWidget*>(fields[i]);
    QVERIFY(field);
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
      edit->setText(fields[i + 1]);
    } else {
      ui.SpinEdit1->setValue(fields[i + 1].toInt());
    }
  }
  auto* pressed = form_->findChild<QAbstractButton*>(button);
  QVERIFY(pressed);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  QSKIP("Qt 6.8 announces to an active screen reader only; e2e.screen_reader hears it under Orca");
#else
  pressed->click();
  // The notification that carries the message: a child of the window a
  // screen reader sees, which takes no focus and so is never tabbed to.
  auto* announcer = form_->findChild<orvadel::platform::TAnnouncer*>();
  QVERIFY(announcer);
  QAccessibleInterface* iface = Accessible(announcer);
  QCOMPARE(iface->role(), QAccessible::Notification);
  QCOMPARE(iface->text(QAccessible::Name), said);
  QCOMPARE(iface->state().focusable, false);
  QVERIFY(Accessible(form_.get())->indexOfChild(iface) >= 0);
  QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
  QVERIFY(announcer->testAttribute(Qt::WA_TransparentForMouseEvents));
#endif
}

// As a pupil reads the numbers the fields show aloud; whatever is not a
// number stays as it is.
// clang-format off
void AccessibilityTest::numberInWords_data() {
  QTest::addColumn<QString>("number");
  QTest::addColumn<QString>("words");
  QTest::newRow("whole") << "120" << "120";
  QTest::newRow("zero") << "0" << "0";
  QTest::newRow("negative") << "-1" << QStringLiteral("минус 1");
  QTest::newRow("decimal comma") << "0,479425538604203"
                                 << QStringLiteral("0 запятая 4 7 9 4 2 5 5 3 8 6 0 4 2 0 3");
  QTest::newRow("negative decimal") << "-0,92706316604865"
                                    << QStringLiteral("минус 0 запятая 9 2 7 0 6 3 1 6 6 0 4 8 6 5");
  QTest::newRow("decimal point") << "0.5" << QStringLiteral("0 точка 5");
  QTest::newRow("rounded whole number") << "7,87803424544908E287188"
      << QStringLiteral("7 запятая 8 7 8 0 3 4 2 4 5 4 4 9 0 8 умножить на десять в степени 287188");
  QTest::newRow("power's form") << " 1.02400000000000E+0003"
      << QStringLiteral("1 точка 0 2 4 0 0 0 0 0 0 0 0 0 0 0 умножить на десять в степени 3");
  QTest::newRow("negative exponent") << "-2.50000000000000E-0010"
      << QStringLiteral("минус 2 точка 5 0 0 0 0 0 0 0 0 0 0 0 0 0 умножить на десять в степени минус 10");
  QTest::newRow("exponent zero") << " 1.00000000000000E+0000"
      << QStringLiteral("1 точка 0 0 0 0 0 0 0 0 0 0 0 0 0 0 умножить на десять в степени 0");
  QTest::newRow("small") << "1E-4999" << QStringLiteral("1 умножить на десять в степени минус 4999");
  QTest::newRow("empty") << "" << "";
  QTest::newRow("not a number") << "abc" << "abc";
  QTest::newRow("comma without digits") << "1," << "1,";
  QTest::newRow("exponent without digits") << "1E+" << "1E+";
  QTest::newRow("two signs") << "--1" << "--1";
}
// clang-format on

void AccessibilityTest::numberInWords() {
  QFETCH(QString, number);
  QFETCH(QString, words);
  QCOMPARE(orvadel::SpokenNumber(number), words);
}

// A pupil reads "y=2-3x" as "игрек равно 2 минус 3 икс": a sign before the
// first number is its own.
// clang-format off
void AccessibilityTest::tangentLineInWords_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("words");
  QTest::newRow("zero") << "y=0" << QStringLiteral("игрек равно 0");
  QTest::newRow("constant") << "y=7" << QStringLiteral("игрек равно 7");
  QTest::newRow("slope only") << "y=12x" << QStringLiteral("игрек равно 12 икс");
  QTest::newRow("negative slope only") << "y=-3x" << QStringLiteral("игрек равно минус 3 икс");
  QTest::newRow("plus") << "y=2+3x" << QStringLiteral("игрек равно 2 плюс 3 икс");
  QTest::newRow("minus") << "y=2-3x" << QStringLiteral("игрек равно 2 минус 3 икс");
  QTest::newRow("both negative") << "y=-40-1x" << QStringLiteral("игрек равно минус 40 минус 1 икс");
}
// clang-format on

void AccessibilityTest::tangentLineInWords() {
  QFETCH(QString, line);
  QFETCH(QString, words);
  QCOMPARE(orvadel::SpokenLine(line), words);
}

// Orca 43 reads a line as the text attribute runs it joins: a run must
// reach from the field's first character to past its last, whatever the
// offset asked for.
void AccessibilityTest::fieldTextIsOneAttributeRun() {
  auto& ui = form_->Controls();
  ui.Edit2->setText(QStringLiteral("120"));
  QAccessibleTextInterface* text = Accessible(ui.Edit2)->textInterface();
  QVERIFY(text);
  for (int offset = 0; offset < 3; ++offset) {
    int start = -2, end = -2;
    text->attributes(offset, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, 3);
  }
  QCOMPARE(text->text(0, 3), QStringLiteral("120"));
  QCOMPARE(text->characterCount(), 3);
  ui.Edit2->selectAll();
  int start = -1, end = -1;
  text->selection(0, &start, &end);
  QCOMPARE(std::make_pair(start, end), std::make_pair(0, 3));
}

void AccessibilityTest::fieldThatCannotChangeIsReadOnly() {
  QWidget window;
  auto* fixed = new QLineEdit(QStringLiteral("120"), &window);
  fixed->setReadOnly(true);
  auto* free = new QLineEdit(&window);
  QCOMPARE(Accessible(fixed)->state().readOnly, true);
  QCOMPARE(Accessible(fixed)->state().editable, false);
  QCOMPARE(Accessible(free)->state().readOnly, false);
  QCOMPARE(Accessible(free)->state().editable, true);
  // What the user cannot change, a screen reader cannot change either.
  Accessible(fixed)->editableTextInterface()->replaceText(0, 3, QStringLiteral("7"));
  QCOMPARE(fixed->text(), QStringLiteral("120"));
  Accessible(free)->editableTextInterface()->insertText(0, QStringLiteral("7"));
  QCOMPARE(free->text(), QStringLiteral("7"));
}

// A window that opens is read whole: every text it shows, in reading order,
// each once, as one sentence after another (a sentence that runs on over
// two labels stays one). With Qt 6.8 the texts are the window's
// description; with Qt 6.4 the window is an alert, whose labels Orca 43
// reads all, and its description does not repeat them.
// clang-format off
void AccessibilityTest::windowIsReadWhole_data() {
  QTest::addColumn<int>("window");
  QTest::addColumn<QString>("texts");
  QTest::newRow("error window") << 0 << QStringLiteral("Котангенс от этого аргумента не определён.");
  QTest::newRow("About") << 1 << QStringLiteral(
      "Orvadel. Программа сделана на основе. Kavrel написаной в 1998 году. Автор: Orvadel. "
      "Разработка: проект Orvadel. Удачи в изучении школьной математики!");
  QTest::newRow("author") << 2 << QStringLiteral(
      "Команда Orvadel. Связатся со мной можно : team@example.org. Домашняя страничка : "
      "https://www.example.org/orvadel.");
  QTest::newRow("FAQ") << 3 << QStringLiteral(
      "Возможные трудности при работе могут возникнуть в следующих случяях : - Расчёт факториала. "
      "- Некорректный ввод дробного числа в тригонометрических расчётах. - Расчёт количества комбинаций. "
      "Ответы :");
}
// clang-format on

void AccessibilityTest::windowIsReadWhole() {
  QFETCH(int, window);
  QFETCH(QString, texts);
  QWidget* shown = nullptr;
  switch (window) {
    case 0:
      form_->ShowErrorWindow(orvadel::ErrorCode::kCtg);
      shown = form_->ErrorWindow();
      break;
    case 1:
      form_->N2Click();
      shown = form_->AboutWindow();
      break;
    case 2:
      form_->N3Click();
      shown = form_->AuthorWindow();
      break;
    default:
      form_->N5Click();
      shown = form_->FaqWindow();
      break;
  }
  QVERIFY(shown);
  QVERIFY(QTest::qWaitForWindowExposed(shown));
  QCOMPARE(orvadel::platform::ShownTexts(*shown), texts);
  QAccessibleInterface* iface = Accessible(shown);
  QCOMPARE(iface->role(), QAccessible::AlertMessage);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  QCOMPARE(iface->text(QAccessible::Description), texts);
#else
  // Nothing but the window's hint, which Qt describes it with.
  QCOMPARE(iface->text(QAccessible::Description), shown->toolTip());
#endif
}

// What a screen reader gets asking for the character, word or line at,
// before and after each offset of a field's text. The texts are what the
// fields hold: signs, decimal commas, the power's leading blank and its
// exponent letter. A word is a segment of the text as Unicode divides it
// into words: "-" stands alone, while digits joined by "," or "." and a
// letter beside digits make one word. Each row gives, for its offsets
// ("a..b" a range), the item at, before and after as start-end; every offset
// from 0 to the length is covered.
// clang-format off
void AccessibilityTest::textAroundAnOffset_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("boundary");
  QTest::addColumn<QString>("expected");
  const int kChar = QAccessible::CharBoundary, kWord = QAccessible::WordBoundary,
            kSentence = QAccessible::SentenceBoundary, kParagraph = QAccessible::ParagraphBoundary,
            kLine = QAccessible::LineBoundary, kWhole = QAccessible::NoBoundary;
  for (const auto& [tag, kind] : {std::pair{"char", kChar}, {"word", kWord}, {"sentence", kSentence},
                                  {"paragraph", kParagraph}, {"line", kLine}, {"whole", kWhole}}) {
    QTest::newRow(qPrintable(QStringLiteral("empty, ") + tag)) << "Edit2" << "" << kind << "0: 0-0 0-0 0-0";
  }
  QTest::newRow("120, char") << "Edit2" << "120" << kChar
                             << "0: 0-1 0-0 1-2; 1: 1-2 0-1 2-3; 2: 2-3 1-2 3-3; 3: 3-3 2-3 3-3";
  QTest::newRow("120, word") << "Edit2" << "120" << kWord << "0..2: 0-3 0-0 3-3; 3: 3-3 0-3 3-3";
  for (const auto& [tag, kind] : {std::pair{"sentence", kSentence}, {"paragraph", kParagraph},
                                  {"line", kLine}, {"whole", kWhole}}) {
    QTest::newRow(qPrintable(QStringLiteral("120, ") + tag)) << "Edit2" << "120" << kind << "0..3: 0-3 0-0 3-3";
  }
  QTest::newRow("-1, char") << "Edit8" << "-1" << kChar << "0: 0-1 0-0 1-2; 1: 1-2 0-1 2-2; 2: 2-2 1-2 2-2";
  QTest::newRow("-1, word") << "Edit8" << "-1" << kWord << "0: 0-1 0-0 1-2; 1: 1-2 0-1 2-2; 2: 2-2 1-2 2-2";
  QTest::newRow("-0,5, word") << "Edit3" << "-0,5" << kWord
                              << "0: 0-1 0-0 1-4; 1..3: 1-4 0-1 4-4; 4: 4-4 1-4 4-4";
  QTest::newRow("-0,479425538604203, word") << "Edit4" << "-0,479425538604203" << kWord
                                            << "0: 0-1 0-0 1-18; 1..17: 1-18 0-1 18-18; 18: 18-18 1-18 18-18";
  QTest::newRow("-0,479425538604203, line") << "Edit4" << "-0,479425538604203" << kLine << "0..18: 0-18 0-0 18-18";
  QTest::newRow("65535!, word") << "Edit2" << "7,87803424544908E287188" << kWord
                                << "0..22: 0-23 0-0 23-23; 23: 23-23 0-23 23-23";
  QTest::newRow("65535!, char at the exponent") << "Edit2" << "7,87803424544908E287188" << kChar
                                << "0: 0-1 0-0 1-2; 1..15: -; 16: 16-17 15-16 17-18; 17..21: -; "
                                   "22: 22-23 21-22 23-23; 23: 23-23 22-23 23-23";
  QTest::newRow("power, word") << "Edit11" << " 1.02400000000000E+0003" << kWord
                               << "0: 0-1 0-0 1-18; 1..17: 1-18 0-1 18-19; 18: 18-19 1-18 19-23; "
                                  "19..22: 19-23 18-19 23-23; 23: 23-23 19-23 23-23";
  QTest::newRow("power, sentence") << "Edit11" << " 1.02400000000000E+0003" << kSentence
                                   << "0..23: 0-23 0-0 23-23";
  QTest::newRow("spin box, word") << "SpinEdit1" << "65535" << kWord << "0..4: 0-5 0-0 5-5; 5: 5-5 0-5 5-5";
  QTest::newRow("spin box, char") << "SpinEdit1" << "65535" << kChar
                                  << "0: 0-1 0-0 1-2; 1..3: -; 4: 4-5 3-4 5-5; 5: 5-5 4-5 5-5";
  QTest::newRow("spin box, line") << "SpinEdit1" << "65535" << kLine << "0..5: 0-5 0-0 5-5";
}
// clang-format on

void AccessibilityTest::textAroundAnOffset() {
  QFETCH(QString, control);
  QFETCH(QString, text);
  QFETCH(int, boundary);
  QFETCH(QString, expected);
  QWidget* widget = form_->findChild<QWidget*>(control);
  QVERIFY(widget);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setText(text);
  } else {
    auto* spin = qobject_cast<QAbstractSpinBox*>(widget);
    QVERIFY(spin);
    spin->findChild<QLineEdit*>()->setText(text);
    QCOMPARE(spin->text(), text);
  }
  QAccessibleTextInterface* iface = Accessible(widget)->textInterface();
  QVERIFY(iface);
  QCOMPARE(iface->characterCount(), text.size());
  const auto type = static_cast<QAccessible::TextBoundaryType>(boundary);
  std::vector<bool> covered(text.size() + 1, false);
  for (const QString& group : expected.split(QStringLiteral("; "))) {
    const QStringList parts = group.split(QStringLiteral(": "));
    QCOMPARE(parts.size(), 2);
    const QStringList range = parts[0].split(QStringLiteral(".."));
    const int first = range[0].toInt(), last = range.back().toInt();
    for (int offset = first; offset <= last; ++offset) {
      covered.at(offset) = true;
      // "-" in place of the three: the single characters inside the text,
      // [offset, offset + 1) between its neighbours.
      const QStringList items = parts[1] == QLatin1String("-")
                                    ? QStringList{QStringLiteral("%1-%2").arg(offset).arg(offset + 1),
                                                  QStringLiteral("%1-%2").arg(offset - 1).arg(offset),
                                                  QStringLiteral("%1-%2").arg(offset + 1).arg(offset + 2)}
                                    : parts[1].split(QLatin1Char(' '));
      QCOMPARE(items.size(), 3);
      for (int which = 0; which < 3; ++which) {
        const int from = items[which].section(QLatin1Char('-'), 0, 0).toInt();
        const int to = items[which].section(QLatin1Char('-'), 1, 1).toInt();
        int start = -9, end = -9;
        const QString got = which == 0   ? iface->textAtOffset(offset, type, &start, &end)
                            : which == 1 ? iface->textBeforeOffset(offset, type, &start, &end)
                                         : iface->textAfterOffset(offset, type, &start, &end);
        const QString where = QStringLiteral("%1 offset %2").arg(QStringList{"at", "before", "after"}[which]).arg(offset);
        QVERIFY2(start == from && end == to,
                 qPrintable(where + QStringLiteral(": %1-%2, not %3-%4").arg(start).arg(end).arg(from).arg(to)));
        QCOMPARE(got, text.mid(from, to - from));
      }
    }
  }
  for (int offset = 0; offset <= text.size(); ++offset) QVERIFY2(covered[offset], qPrintable(QString::number(offset)));
  // Outside the text there is nothing; -1 stands for its end.
  int start = 0, end = 0;
  QCOMPARE(iface->textAtOffset(text.size() + 1, type, &start, &end), QString());
  QCOMPARE(std::make_pair(start, end), std::make_pair(-1, -1));
  QCOMPARE(iface->textAtOffset(-3, type, &start, &end), QString());
  QCOMPARE(std::make_pair(start, end), std::make_pair(-1, -1));
  int at_end_start = 0, at_end_end = 0;
  iface->textAtOffset(text.size(), type, &at_end_start, &at_end_end);
  iface->textAtOffset(-1, type, &start, &end);
  QCOMPARE(std::make_pair(start, end), std::make_pair(at_end_start, at_end_end));
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
