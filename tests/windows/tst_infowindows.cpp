// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The About, author and FAQ windows opened from the main window's menu as a
// user opens them, under the offscreen platform. The exit-code cases run this
// program again as a child process, since they end it.
#include <QAbstractButton>
#include <QCursor>
#include <QFontInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QMouseEvent>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/Orvadel.h"
#include "app/ProgramIcon.h"
#include "controls/DrLabel.h"
#include "controls/Marquee.h"
#include "platform/Application.h"
#include "platform/Colors.h"
#include "platform/Guard.h"
#include "platform/Hints.h"
#include "platform/MessageBox.h"
#include "tests/app/StoredForm.h"
#include "tests/app/TestSupport.h"
#include "windows/Faq.h"
#include "windows/authabout.h"
#include "windows/prabout.h"

using namespace orvadel;
using controls::TDRLabel;
using controls::TMarquee;
using testing::MainWindow;

namespace {

const QString kMarqueeLine = QStringLiteral("Удачи в изучении школьной математики!") + QString(33, u' ');
const QString kFaqHint = QStringLiteral("Закрой это окно для продолжения работы");
const QStringList kMemoLines = {
    "Ошибки при расчёте количества комбинаций ",
    "и факториала связаны с тем, что эти функции",
    "рекурсивны. В двух словах это означает ",
    "следующее :",
    "функции вызывают сами себя, записывая",
    "промежуточные результаты вычисления в",
    "специально отведённый для этого участок",
    "памяти. Если вы задали очень большие ",
    "входные параметры, то этой области может и",
    "не хватить!",
    "",
    "Ошибки при вводе дробных чисел состоят в",
    "следующем : дробная часть отделяется от",
    "челой запятой, а не точкой!",
};

// The window a menu entry opens, by the entry's name.
platform::TSecondaryForm* WindowOf(const QString& entry) {
  if (entry == "N2") return MainWindow()->AboutWindow();
  if (entry == "N3") return MainWindow()->AuthorWindow();
  if (entry == "N5") return MainWindow()->FaqWindow();
  qFatal("no menu entry %s", qPrintable(entry));
}

QAction* MenuEntry(const QString& name) {
  auto* action = MainWindow()->findChild<QAction*>(name);
  if (!action) qFatal("no menu entry %s", qPrintable(name));
  return action;
}

// Opens a window as the user does: the menu item "Информация", then the entry.
platform::TSecondaryForm* OpenByMenu(const QString& entry) {
  QMenuBar* bar = MainWindow()->menuBar();
  auto* menu = MainWindow()->findChild<QMenu*>("N1");
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
  if (!QTest::qWaitForWindowExposed(menu)) return nullptr;
  // The pointer glides along the entry to its middle before the click, as a
  // hand moves it: from Qt 6.8 on, a menu takes a press as a choice only once
  // the pointer has moved over it for a while since it opened (a few motion
  // events), and closes on it otherwise.
  const QPoint target = menu->actionGeometry(MenuEntry(entry)).center();
  for (int dx = 12; dx >= 0; --dx) QTest::mouseMove(menu, target - QPoint(dx, 0));
  QTest::mouseClick(menu, Qt::LeftButton, {}, target);
  return WindowOf(entry);
}

template <class T = QWidget>
T* Child(QWidget* window, const QString& name) {
  auto* widget = window->findChild<T*>(name);
  if (!widget) qFatal("no control %s", qPrintable(name));
  return widget;
}

QString TextOf(QWidget* control) {
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
  if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) return memo->toPlainText();
  return qobject_cast<QLabel*>(control)->text();
}

void SaveScreenshot(QWidget* window, const QString& name) {
  if (const QByteArray dir = qgetenv("ORVADEL_SCREENSHOT_DIR"); !dir.isEmpty()) {
    window->grab().save(QString::fromLocal8Bit(dir) + "/" + name);
  }
}

// What the last paints put on the screen in a rectangle of a shown window.
QImage ScreenArea(QWidget* window, const QRect& area) {
  return window->screen()->grabWindow(window->winId(), area.x(), area.y(), area.width(), area.height()).toImage();
}

// The pointer comes to rest at `local` in `control`, as Qt then asks for a
// hint: the control the pointer was over is left first.
void RestPointerOn(QWidget* control, const QPoint& local, QWidget* left = nullptr) {
  if (left) {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(left, &leave);
  }
  const QPoint global = control->mapToGlobal(local);
  QCursor::setPos(global);
  QHelpEvent request(QEvent::ToolTip, local, global);
  QCoreApplication::sendEvent(control, &request);
}

bool HasInk(const QImage& image) {
  const QRgb background = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != background) return true;
    }
  }
  return false;
}

}  // namespace

class InfoWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanupTestCase();

  void opensBlockingTheMainWindow_data();
  void opensBlockingTheMainWindow();
  void controlsFollowTheTables_data();
  void controlsFollowTheTables();
  void raisedLabels_data();
  void raisedLabels();
  void aboutPicture();
  void marqueeRunsFromCreationOn();
  void faqMemo();
  void faqHintOverControlsWithoutHint_data();
  void faqHintOverControlsWithoutHint();
  void faqHintFollowsThePointer_data();
  void faqHintFollowsThePointer();
  void closingEnablesMainWindow_data();
  void closingEnablesMainWindow();
  void reopensSameWindowWithState_data();
  void reopensSameWindowWithState();
  void mainWindowClosesOnlyUnblocked_data();
  void mainWindowClosesOnlyUnblocked();
  void keysCloseAndFocusComesBack_data();
  void keysCloseAndFocusComesBack();

 private:
  std::unique_ptr<TForm1> form_;
};

void InfoWindowsTest::initTestCase() {
  // The program's entry gives every window the program icon this way.
  QApplication::setWindowIcon(orvadel::ProgramIcon());
  form_ = CreateMainForm();
  form_->show();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  // Nothing is created before it is first asked for.
  QVERIFY(!form_->AboutWindow() && !form_->AuthorWindow() && !form_->FaqWindow());
}

void InfoWindowsTest::init() {
  for (QWidget* window : {static_cast<QWidget*>(form_->AboutWindow()), static_cast<QWidget*>(form_->AuthorWindow()),
                          static_cast<QWidget*>(form_->FaqWindow())}) {
    if (window) window->hide();
  }
  form_->setEnabled(true);
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void InfoWindowsTest::cleanupTestCase() {
  const QPointer<QWidget> windows[] = {form_->AboutWindow(), form_->AuthorWindow(), form_->FaqWindow()};
  form_.reset();
  // The information windows went with their owner.
  for (const QPointer<QWidget>& window : windows) QVERIFY(window.isNull());
}

// clang-format off
void InfoWindowsTest::opensBlockingTheMainWindow_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("form");  // the stored form the window is built from
  QTest::addColumn<QString>("focused");  // the control of tab order 0
  QTest::addColumn<QString>("screenshot");
  QTest::newRow("About") << "N2" << "О программе " << "prabout.ui" << "Button1" << "about-window-offscreen.png";
  QTest::newRow("author") << "N3" << "Про автора" << "authabout.ui" << "Button1" << "author-window-offscreen.png";
  QTest::newRow("FAQ") << "N5" << "Возможные ошибки" << "Faq.ui" << "Memo1" << "faq-window-offscreen.png";
}
// clang-format on

void InfoWindowsTest::opensBlockingTheMainWindow() {
  QFETCH(QString, entry);
  QFETCH(QString, caption);
  QFETCH(QString, form);
  QFETCH(QString, focused);
  QFETCH(QString, screenshot);

  platform::TSecondaryForm* window = OpenByMenu(entry);
  QVERIFY(window);
  QVERIFY(QTest::qWaitForWindowActive(window));
  QCOMPARE(window->windowTitle(), caption);
  // The client area is the size the stored form gives its top-level widget.
  const auto stored = orvadel::testing::ReadStoredForm(QStringLiteral(ORVADEL_FORMS_DIR "/") + form);
  const auto top =
      std::find_if(stored.begin(), stored.end(), [](const auto& widget) { return widget.second.parent.isEmpty(); });
  QVERIFY2(top != stored.end(), qPrintable(form + " has no top-level widget"));
  QVERIFY(!top->second.geometry.isEmpty());
  QCOMPARE(window->size(), top->second.geometry.size());
  QVERIFY(!window->windowIcon().pixmap(32).isNull());
  // Only the title bar's close box; no minimise, no maximise.
  QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
  QVERIFY(!(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
  // Owned by the main window, yet outside its widget tree, above it.
  QCOMPARE(window->Owner(), form_.get());
  QVERIFY(window->parentWidget() == nullptr);
  QCOMPARE(window->windowHandle()->transientParent(), form_->windowHandle());
  const QPoint centre = window->screen()->geometry().center();
  QVERIFY2((window->frameGeometry().center() - centre).manhattanLength() <= 2, "not centred on the screen");

  QVERIFY(!form_->isEnabled());
  QVERIFY(window->isEnabled());
  QCOMPARE(QApplication::focusWidget(), Child(window, focused));
  SaveScreenshot(window, screenshot);

  // The blocked main window takes no input: a calculation does not run.
  auto* argument = Child<QLineEdit>(form_.get(), "Edit3");
  auto* result = Child<QLineEdit>(form_.get(), "Edit4");
  argument->setText("0");
  result->setText("old");
  QTest::mouseClick(Child(form_.get(), "Button3"), Qt::LeftButton);
  QCOMPARE(result->text(), QStringLiteral("old"));
  // Nor does its menu open another window.
  QTest::mouseClick(form_->menuBar(), Qt::LeftButton, {},
                    form_->menuBar()->actionGeometry(Child<QMenu>(form_.get(), "N1")->menuAction()).center());
  QVERIFY(!Child<QMenu>(form_.get(), "N1")->isVisible());
}

// clang-format off
void InfoWindowsTest::controlsFollowTheTables_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QString>("control");
  QTest::addColumn<QRect>("rect");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("pixels");
  struct Row {
    const char* entry;
    const char* control;
    QRect rect;
    const char* text;
    int pixels;
  };
  const Row rows[] = {
      {"N2", "Label1", {32, 48, 264, 22}, "Программа сделана на основе", 19},
      {"N2", "Label2", {0, 72, 324, 22}, "Kavrel написаной в 1998 году", 19},
      {"N2", "Label3", {94, 96, 149, 22}, "Автор: Orvadel", 19},
      {"N2", "Label4", {38, 120, 256, 22}, "Разработка: проект Orvadel", 19},
      {"N2", "Button1", {128, 184, 83, 25}, "Закрыть", 19},
      {"N3", "Label1", {8, 40, 226, 22}, "Связатся со мной можно :", 19},
      {"N3", "Label2", {24, 64, 165, 22}, "team@example.org", 19},
      {"N3", "Label3", {8, 88, 199, 22}, "Домашняя страничка :", 19},
      {"N3", "Label4", {24, 112, 376, 22}, "https://www.example.org/orvadel", 19},
      {"N3", "Button1", {144, 144, 89, 25}, "Закрыть", 19},
      {"N5", "Label1", {48, 32, 286, 17}, "могут возникнуть в следующих случяях :", 15},
      {"N5", "Label2", {8, 56, 153, 19}, "- Расчёт факториала.", 16},
      {"N5", "Label3", {8, 80, 287, 19}, "- Некорректный ввод дробного числа в ", 16},
      {"N5", "Label4", {24, 104, 224, 19}, "тригонометрических расчётах.", 16},
      {"N5", "Label5", {8, 128, 239, 19}, "- Расчёт количества комбинаций", 16},
      {"N5", "Label6", {136, 152, 77, 22}, "Ответы :", 19},
      {"N5", "Memo1", {0, 176, 361, 145}, nullptr, 16},
  };
  for (const Row& row : rows) {
    QTest::addRow("%s %s", row.entry, row.control)
        << row.entry << row.control << row.rect << (row.text ? QString(row.text) : kMemoLines.join('\n'))
        << row.pixels;
  }
}
// clang-format on

void InfoWindowsTest::controlsFollowTheTables() {
  QFETCH(QString, entry);
  QFETCH(QString, control);
  QFETCH(QRect, rect);
  QFETCH(QString, text);
  QFETCH(int, pixels);
  MenuEntry(entry)->trigger();
  platform::TSecondaryForm* window = WindowOf(entry);
  QVERIFY(window && window->isVisible());
  QWidget* widget = Child(window, control);
  QCOMPARE(widget->parentWidget(), window);
  QCOMPARE(widget->geometry(), rect);
  QCOMPARE(TextOf(widget), text);
  const QFont font = widget->font();
  QCOMPARE(font.pixelSize(), pixels);
  QVERIFY(font.bold());
  // The widths below hold for the bundled metric twin of the designed font
  // only.
  const QFontInfo info(font);
  QCOMPARE(info.family(), QStringLiteral("Liberation Serif"));
  QVERIFY(info.bold());
  QCOMPARE(info.pixelSize(), pixels);
  // The text fits its control at its stated size: none of its ink is cut
  // off.
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    QVERIFY2(label->fontMetrics().boundingRect(text).right() < rect.width(), qPrintable(text));
  }
  QVERIFY(QFontMetrics(font).inFont(QChar(u'ё')));
  // The window's own font is the small sans serif one.
  QCOMPARE(window->font().pixelSize(), 11);
  QVERIFY(!window->font().bold());
}

// clang-format off
void InfoWindowsTest::raisedLabels_data() {
  using namespace orvadel::platform;
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QPoint>("position");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<uint>("fontColor");
  QTest::addColumn<uint>("hiColor");
  QTest::addColumn<uint>("loColor");
  QTest::newRow("About") << "N2" << QPoint(48, 16) << "Orvadel" << uint(clBlack) << uint(clBlack) << uint(clBlack);
  QTest::newRow("author") << "N3" << QPoint(128, 8) << "Команда Orvadel" << uint(clWindowText) << uint(clBlue)
                          << uint(clNavy);
  QTest::newRow("FAQ") << "N5" << QPoint(40, 8) << "Возможные трудности при работе" << uint(clWindowText)
                       << uint(clBlue) << uint(clNavy);
}
// clang-format on

void InfoWindowsTest::raisedLabels() {
  QFETCH(QString, entry);
  QFETCH(QPoint, position);
  QFETCH(QString, caption);
  QFETCH(uint, fontColor);
  QFETCH(uint, hiColor);
  QFETCH(uint, loColor);
  MenuEntry(entry)->trigger();
  auto* label = Child<TDRLabel>(WindowOf(entry), "DRLabel1");
  QCOMPARE(label->pos(), position);
  QCOMPARE(label->text(), caption);
  QCOMPARE(label->FontColor(), fontColor);
  QCOMPARE(label->HiColor(), hiColor);
  QCOMPARE(label->LoColor(), loColor);
  QCOMPARE(label->Border(), TDRLabel::boNone);
  QVERIFY(label->Ctl3D());
  QCOMPARE(label->BlinkInterval(), 300);
  QCOMPARE(label->Blink(), TDRLabel::blNone);
  QCOMPARE(label->Deep(), 1);
  QCOMPARE(label->ShadowColor(), platform::clBtnHighlight);
  QVERIFY(!label->Timer().IsRunning());
  QCOMPARE(label->font().pixelSize(), 19);
  QVERIFY(label->font().bold());
  // Sized to its caption, which is therefore drawn whole.
  QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(caption));
  QVERIFY(label->geometry().right() < WindowOf(entry)->width());
}

void InfoWindowsTest::aboutPicture() {
  MenuEntry("N2")->trigger();
  auto* image = Child<QLabel>(form_->AboutWindow(), "Image1");
  QCOMPARE(image->geometry(), QRect(8, 8, 33, 33));
  const QImage picture = image->pixmap().toImage();
  QCOMPARE(picture.size(), QSize(32, 32));
  QSet<QRgb> colours;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) colours.insert(picture.pixel(x, y));
  }
  QVERIFY2(colours.size() > 2 && colours.size() <= 16, qPrintable(QString::number(colours.size())));
}

void InfoWindowsTest::marqueeRunsFromCreationOn() {
  MenuEntry("N2")->trigger();
  QVERIFY(QTest::qWaitForWindowExposed(form_->AboutWindow()));
  auto* marquee = Child<TMarquee>(form_->AboutWindow(), "Marquee1");
  QCOMPARE(marquee->geometry(), QRect(8, 144, 313, 25));
  QVERIFY(marquee->Active());
  QCOMPARE(marquee->ScrollStyle(), TMarquee::ssScroll);
  QCOMPARE(marquee->ScrollText(), kMarqueeLine);
  QCOMPARE(marquee->ScrollText().size(), 70);
  QCOMPARE(marquee->ScrollAmount(), 2);
  QCOMPARE(marquee->ScrollDelay(), 10);
  QCOMPARE(marquee->Timer().Interval(), 10);
  QCOMPARE(marquee->Color(), platform::clMenu);
  QCOMPARE(marquee->BorderStyle(), TMarquee::bsNone);
  QVERIFY(!marquee->Ctl3D());
  QCOMPARE(marquee->ClientRect(), QRect(0, 0, 313, 25));
  QCOMPARE(marquee->font().pixelSize(), 19);
  QVERIFY(marquee->font().bold());
  QVERIFY(QFontInfo(marquee->font()).family().contains("Serif"));
  QVERIFY(marquee->Timer().IsRunning());

  // The line runs on the screen: text in the marquee's area, moving.
  const QRect area = marquee->geometry();
  QImage before = ScreenArea(form_->AboutWindow(), area);
  QTRY_VERIFY(HasInk(before = ScreenArea(form_->AboutWindow(), area)));
  QTRY_VERIFY(ScreenArea(form_->AboutWindow(), area) != before);

  // Hidden, it stays enabled, but nothing wakes the program for it: the
  // line stands still until the window is shown again.
  QTest::mouseClick(Child(form_->AboutWindow(), "Button1"), Qt::LeftButton);
  QVERIFY(!form_->AboutWindow()->isVisible());
  QVERIFY(marquee->Timer().Enabled());
  QVERIFY(!marquee->Timer().IsRunning());
  const auto offset = controls::SharedMarqueeState().ScrollOffset();
  QTest::qWait(50);
  QCOMPARE(controls::SharedMarqueeState().ScrollOffset(), offset);
  MenuEntry("N2")->trigger();
  QVERIFY(QTest::qWaitForWindowExposed(form_->AboutWindow()));
  QVERIFY(marquee->Timer().IsRunning());
  QTRY_VERIFY(controls::SharedMarqueeState().ScrollOffset() != offset);
  QTest::mouseClick(Child(form_->AboutWindow(), "Button1"), Qt::LeftButton);
}

void InfoWindowsTest::faqMemo() {
  MenuEntry("N5")->trigger();
  auto* memo = Child<QPlainTextEdit>(form_->FaqWindow(), "Memo1");
  QCOMPARE(memo->toPlainText().split('\n'), kMemoLines);
  QVERIFY(memo->isReadOnly());
  QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  QVERIFY(memo->verticalScrollBar()->isVisible());
  QVERIFY(memo->verticalScrollBar()->maximum() > 0);  // more lines than fit
  // Typing changes nothing.
  memo->setFocus();
  QTest::keyClicks(memo, "abc");
  QTest::keyClick(memo, Qt::Key_Delete);
  QTest::keyClick(memo, Qt::Key_Backspace);
  QCOMPARE(memo->toPlainText().split('\n'), kMemoLines);
  // The only control that takes the focus, and no button of its own.
  QVERIFY(form_->FaqWindow()->findChildren<QPushButton*>().isEmpty());
  QCOMPARE(memo->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
}

// clang-format off
void InfoWindowsTest::faqHintOverControlsWithoutHint_data() {
  QTest::addColumn<QString>("control");
  QTest::newRow("window") << "";
  QTest::newRow("raised label") << "DRLabel1";
  QTest::newRow("label") << "Label3";
  QTest::newRow("memo text") << "qt_scrollarea_viewport";
  QTest::newRow("memo scroll bar") << "scroll bar";
}
// clang-format on

void InfoWindowsTest::faqHintOverControlsWithoutHint() {
  QFETCH(QString, control);
  MenuEntry("N5")->trigger();
  QWidget* faq = form_->FaqWindow();
  QVERIFY(QTest::qWaitForWindowActive(faq));
  QWidget* target = control.isEmpty()         ? faq
                    : control == "scroll bar" ? Child<QPlainTextEdit>(faq, "Memo1")->verticalScrollBar()
                                              : Child(faq, control);
  QVERIFY(orvadel::testing::HideHintNow());
  const QPoint inside(5, 5);
  // The pointer really rests there: a hint that follows another one within
  // its display time waits the short pause and then looks where it is.
  QCursor::setPos(target->mapToGlobal(inside));
  QHelpEvent event(QEvent::ToolTip, inside, target->mapToGlobal(inside));
  QCoreApplication::sendEvent(target, &event);
  QTRY_VERIFY(QToolTip::isVisible());
  QCOMPARE(QToolTip::text(), kFaqHint);
  QToolTip::hideText();
}

// From one control showing the window's hint to another (the window's own
// surface and each part of the memo count as controls): the tip goes at
// once, comes back after the short pause just below the pointer, and stays.
// clang-format off
void InfoWindowsTest::faqHintFollowsThePointer_data() {
  QTest::addColumn<QString>("from");
  QTest::addColumn<QString>("to");
  QTest::addColumn<QPoint>("at");  // in `to`
  QTest::newRow("label to label") << "Label2" << "Label3" << QPoint(40, 9);
  QTest::newRow("label to raised label") << "Label6" << "DRLabel1" << QPoint(200, 10);
  QTest::newRow("label to the window") << "Label2" << "" << QPoint(250, 65);
  QTest::newRow("memo text to its scroll bar") << "qt_scrollarea_viewport" << "scroll bar" << QPoint(5, 60);
}
// clang-format on

void InfoWindowsTest::faqHintFollowsThePointer() {
  QFETCH(QString, from);
  QFETCH(QString, to);
  QFETCH(QPoint, at);
  MenuEntry("N5")->trigger();
  QWidget* faq = form_->FaqWindow();
  QVERIFY(QTest::qWaitForWindowActive(faq));
  auto control = [faq](const QString& name) -> QWidget* {
    if (name.isEmpty()) return faq;
    if (name == "scroll bar") return Child<QPlainTextEdit>(faq, "Memo1")->verticalScrollBar();
    return Child(faq, name);
  };
  QWidget* first = control(from);
  QWidget* second = control(to);
  QVERIFY(second->rect().contains(at));
  QCOMPARE(faq->childAt(second->mapTo(faq, at)), second == faq ? nullptr : second);

  RestPointerOn(first, QPoint(5, 5));
  QTRY_VERIFY(platform::ShownHint());
  QCOMPARE(QToolTip::text(), kFaqHint);
  const QRect before = platform::ShownHint()->geometry();

  RestPointerOn(second, at, first);
  QVERIFY2(!QToolTip::isVisible(), "the tip did not go when the pointer left its control");
  QTRY_VERIFY(platform::ShownHint());
  QCOMPARE(QToolTip::text(), kFaqHint);
  const QPoint pointer = second->mapToGlobal(at);
  const QRect tip = platform::ShownHint()->geometry();
  QVERIFY2(tip != before, "the tip came back where it was");
  // Below the pointer, starting at it or, near the screen's right edge,
  // ending at it.
  const bool below = tip.top() > pointer.y() && tip.top() <= pointer.y() + 32;
  const bool beside = qAbs(tip.left() - pointer.x()) <= 8 || qAbs(tip.right() - pointer.x()) <= 8;
  QVERIFY2(below && beside, qPrintable(QStringLiteral("tip at %1,%2 for the pointer at %3,%4")
                                           .arg(tip.left())
                                           .arg(tip.top())
                                           .arg(pointer.x())
                                           .arg(pointer.y())));
  // Qt hides a tip 300 ms after the pointer left a widget: the new one must
  // outlast that.
  QTest::qWait(400);
  QVERIFY(QToolTip::isVisible());
  // The pointer moves onto the tip, leaving the control: the tip stays.
  QWidget* shown = platform::ShownHint();
  QCursor::setPos(shown->geometry().center());
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(second, &leave);
  QMouseEvent onto(QEvent::MouseMove, QPointF(shown->rect().center()), QPointF(shown->geometry().center()),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(shown, &onto);
  QTest::qWait(400);
  QVERIFY2(QToolTip::isVisible(), "the tip went when the pointer moved onto it");
  // And away from both: it goes.
  QCursor::setPos(faq->mapToGlobal(QPoint(-40, -40)));
  QEvent away(QEvent::Leave);
  QCoreApplication::sendEvent(shown, &away);
  QTRY_VERIFY(!QToolTip::isVisible());
}

// clang-format off
void InfoWindowsTest::closingEnablesMainWindow_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<bool>("byButton");
  QTest::newRow("About, Закрыть") << "N2" << true;
  QTest::newRow("About, title bar") << "N2" << false;
  QTest::newRow("author, Закрыть") << "N3" << true;
  QTest::newRow("author, title bar") << "N3" << false;
  QTest::newRow("FAQ, title bar") << "N5" << false;
}
// clang-format on

void InfoWindowsTest::closingEnablesMainWindow() {
  QFETCH(QString, entry);
  QFETCH(bool, byButton);
  platform::TSecondaryForm* window = OpenByMenu(entry);
  QVERIFY(window);
  QVERIFY(QTest::qWaitForWindowActive(window));
  QVERIFY(!form_->isEnabled());
  QPointer<QWidget> alive = window;
  if (byButton) {
    QTest::mouseClick(Child(window, "Button1"), Qt::LeftButton);
  } else {
    QVERIFY(window->close());
  }
  QVERIFY(!window->isVisible());
  QVERIFY(form_->isEnabled());
  QVERIFY(alive);  // hidden, not destroyed

  // The main window is usable again.
  auto* argument = Child<QLineEdit>(form_.get(), "Edit3");
  auto* result = Child<QLineEdit>(form_.get(), "Edit4");
  argument->setText("0");
  result->clear();
  QTest::mouseClick(Child(form_.get(), "Button3"), Qt::LeftButton);
  QCOMPARE(result->text(), QStringLiteral("0"));
}

// clang-format off
void InfoWindowsTest::reopensSameWindowWithState_data() {
  QTest::addColumn<QString>("entry");
  QTest::newRow("About") << "N2";
  QTest::newRow("author") << "N3";
  QTest::newRow("FAQ") << "N5";
}
// clang-format on

void InfoWindowsTest::reopensSameWindowWithState() {
  QFETCH(QString, entry);
  platform::TSecondaryForm* first = OpenByMenu(entry);
  QVERIFY(first);
  QVERIFY(QTest::qWaitForWindowActive(first));
  const QList<QWidget*> controls = first->findChildren<QWidget*>();
  // Some state of the window's own: moved away, and (FAQ) the memo scrolled
  // to its end.
  first->move(first->pos() + QPoint(40, 30));
  QScrollBar* scroll =
      form_->FaqWindow() == first ? Child<QPlainTextEdit>(first, "Memo1")->verticalScrollBar() : nullptr;
  if (scroll) {
    QTest::keyClick(Child(first, "Memo1"), Qt::Key_End, Qt::ControlModifier);
    QVERIFY(scroll->value() > 0);
  }
  QVERIFY(first->close());

  platform::TSecondaryForm* second = OpenByMenu(entry);
  QCOMPARE(second, first);
  QVERIFY(QTest::qWaitForWindowActive(second));
  QCOMPARE(second->findChildren<QWidget*>(), controls);
  if (scroll) QCOMPARE(scroll->value(), scroll->maximum());
  // Centred again at every showing.
  const QPoint centre = second->screen()->geometry().center();
  QVERIFY((second->frameGeometry().center() - centre).manhattanLength() <= 2);
  QVERIFY(!form_->isEnabled());
  QVERIFY(second->close());
  QVERIFY(form_->isEnabled());
}

// clang-format off
void InfoWindowsTest::keysCloseAndFocusComesBack_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<int>("key");
  QTest::addColumn<bool>("closes");
  QTest::newRow("About, Escape") << "N2" << int(Qt::Key_Escape) << true;
  QTest::newRow("About, Return on Закрыть") << "N2" << int(Qt::Key_Return) << true;
  QTest::newRow("About, Enter on Закрыть") << "N2" << int(Qt::Key_Enter) << true;
  QTest::newRow("author, Escape") << "N3" << int(Qt::Key_Escape) << true;
  QTest::newRow("author, Return on Закрыть") << "N3" << int(Qt::Key_Return) << true;
  QTest::newRow("author, Enter on Закрыть") << "N3" << int(Qt::Key_Enter) << true;
  QTest::newRow("FAQ, Escape") << "N5" << int(Qt::Key_Escape) << true;
  QTest::newRow("FAQ, Return in the memo") << "N5" << int(Qt::Key_Return) << false;
}
// clang-format on

// The keys go to the control that has the focus, as a user's keys do; the
// focus in the main window is where the user left it before opening.
void InfoWindowsTest::keysCloseAndFocusComesBack() {
  QFETCH(QString, entry);
  QFETCH(int, key);
  QFETCH(bool, closes);
  QWidget* argument = Child(form_.get(), "Edit3");
  QTest::mouseClick(argument, Qt::LeftButton);
  QCOMPARE(QApplication::focusWidget(), argument);

  platform::TSecondaryForm* window = OpenByMenu(entry);
  QVERIFY(window);
  QVERIFY(QTest::qWaitForWindowActive(window));
  QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == window);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
  QCOMPARE(window->isVisible(), !closes);
  QCOMPARE(form_->isEnabled(), closes);
  if (!closes) QVERIFY(window->close());

  // The offscreen platform has no window manager to hand the activation
  // back to the main window.
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  QTRY_COMPARE(QApplication::focusWidget(), argument);
}

// ---- child processes -------------------------------------------------------

// clang-format off
void InfoWindowsTest::mainWindowClosesOnlyUnblocked_data() {
  QTest::addColumn<QString>("entry");
  QTest::newRow("About open") << "N2";
  QTest::newRow("author open") << "N3";
  QTest::newRow("FAQ open") << "N5";
}
// clang-format on

void InfoWindowsTest::mainWindowClosesOnlyUnblocked() {
  QFETCH(QString, entry);
  const orvadel::testing::ChildRun child = orvadel::testing::RunSelfAsChild(entry);
  QVERIFY(child.finished);
  QCOMPARE(child.status, QProcess::NormalExit);
  QVERIFY2(child.output.contains("OPEN, REFUSED, CLOSING"), qPrintable(child.output));
  QVERIFY2(!child.output.contains("AFTER-HALT"), qPrintable(child.output));
  QCOMPARE(child.exit_code, 0);
}

namespace {

// The real program's start, with the entry's window opened from the menu
// and the main window closed behind it, then once it is gone.
int RunChild(const QString& entry, int argc, char** argv) {
  platform::SetFailureBoxObserver([](QMessageBox& box) {
    std::printf("BOX|%s|\n", box.text().toUtf8().constData());
    std::fflush(stdout);
    box.button(QMessageBox::Ok)->click();
  });
  return platform::RunApplication(argc, argv, [entry]() -> std::unique_ptr<QWidget> {
    platform::SetApplicationTitle(QStringLiteral("Orvadel"));
    std::unique_ptr<TForm1> form = CreateMainForm();
    TForm1* main_window = form.get();
    QTimer::singleShot(0, main_window, [main_window, entry] {
      platform::Guard([&] {
        MenuEntry(entry)->trigger();
        platform::TSecondaryForm* window = WindowOf(entry);
        if (window && window->isVisible() && !main_window->isEnabled()) std::fputs("OPEN, ", stdout);
        // Behind the window the main window refuses to close; once the
        // window is closed, the main window closes as before.
        const bool refused = !main_window->close() && !platform::Halting() && window->isVisible();
        std::fputs(refused ? "REFUSED, " : "NOT REFUSED, ", stdout);
        if (window) window->close();
        std::puts("CLOSING");
        std::fflush(stdout);
        main_window->close();
      });
      // Nothing of ours runs once the program is ending.
      QTimer::singleShot(0, [] { std::puts("AFTER-HALT"); });
    });
    return form;
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (const QByteArray entry = qgetenv("ORVADEL_TEST_CHILD"); !entry.isEmpty()) {
    return RunChild(QString::fromLatin1(entry), argc, argv);
  }
  platform::Application application(argc, argv);
  platform::SetApplicationTitle(QStringLiteral("Orvadel"));
  InfoWindowsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_infowindows.moc"
