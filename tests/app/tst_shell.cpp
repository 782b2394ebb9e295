// The application shell: the failure display, the last-resort report, the
// regional settings and the way the program ends. The start-up and shutdown
// cases run this program again as a child process, since they end it.
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <cstdio>
#include <memory>
#include <new>
#include <stdexcept>

#include "app/Orvadel.h"
#include "core/NumericText.h"
#include "platform/Application.h"
#include "platform/DeferredTranslator.h"
#include "platform/Guard.h"
#include "platform/Hints.h"
#include "platform/RegionalSettings.h"
#include "platform/ScreenFit.h"
#include "platform/WindowBlocking.h"
#include "tests/app/TestSupport.h"
#include "ui_Errorfm.h"
#include "windows/Errorfm.h"

using namespace orvadel;
using namespace orvadel::platform;

class ShellTest : public QObject {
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
  void separatorOfLocale_data();
  void separatorOfLocale();
  void userLocaleFromEnvironment_data();
  void userLocaleFromEnvironment();
  void shortHint_data();
  void shortHint();
  void hintPausesAndWindow();
  void qtTextsInRussian();
  void deferredCatalogue_data();
  void deferredCatalogue();
  void noCatalogue_data();
  void noCatalogue();
  void windowsComeBackOnScreen_data();
  void windowsComeBackOnScreen();
  void childProcess_data();
  void childProcess();

 private:
  testing::BoxRecorder recorder_;
};

// clang-format off
void ShellTest::periodRule_data() {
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

void ShellTest::periodRule() {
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

void ShellTest::failureBoxBlocksExactlyTheEnabledWindows() {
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

void ShellTest::failureInsideFailureBoxOpensSecondBox() {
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
void ShellTest::allocationFailureIsOutOfMemory() {
  Guard([] { throw std::bad_alloc(); });
  QCOMPARE(recorder_.boxes.size(), 1u);
  QCOMPARE(recorder_.boxes[0].text, QStringLiteral("Out of memory."));
}

// A failure that interrupts a mouse operation ends it: behind the box no
// window keeps the mouse. (An open menu closes as well, but Qt itself closes
// it when the box comes up, so no check here could tell our part.)
void ShellTest::failureReleasesMouseGrab() {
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
void ShellTest::blockedWindowHandsOnActivationAndClose() {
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
void ShellTest::failureBoxStandsAboveItsOwner_data() {
  QTest::addColumn<bool>("otherActive");
  QTest::addColumn<QString>("owner");
  QTest::newRow("the active window") << true << "other";
  QTest::newRow("the main window when none is active") << false << "main";
}
// clang-format on

// The box is transient for its owner without being the owner's child: the
// owner is disabled while the box is open, and the box must stay usable.
void ShellTest::failureBoxStandsAboveItsOwner() {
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
void ShellTest::lastResortText_data() {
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

void ShellTest::lastResortText() {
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

// clang-format off
void ShellTest::separatorOfLocale_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("separator");
  QTest::newRow("Russian") << "ru_RU.UTF-8" << ",";
  QTest::newRow("German") << "de_DE" << ",";
  QTest::newRow("English") << "en_US.UTF-8" << ".";
  QTest::newRow("C") << "C" << ".";
  QTest::newRow("Arabic (not ASCII)") << "ar_EG" << ".";
}
// clang-format on

void ShellTest::separatorOfLocale() {
  QFETCH(QString, locale);
  QFETCH(QString, separator);
  QCOMPARE(QString(QChar::fromLatin1(DecimalSeparatorOf(QLocale(locale)))), separator);
}

// clang-format off
void ShellTest::userLocaleFromEnvironment_data() {
  QTest::addColumn<QByteArray>("lcAll");
  QTest::addColumn<QByteArray>("lcNumeric");
  QTest::addColumn<QByteArray>("lang");
  QTest::addColumn<char>("separator");
  QTest::newRow("LC_ALL wins") << QByteArray("ru_RU.UTF-8") << QByteArray("en_US") << QByteArray("en_US") << ',';
  QTest::newRow("then LC_NUMERIC") << QByteArray() << QByteArray("de_DE.UTF-8") << QByteArray("en_US") << ',';
  QTest::newRow("then LANG") << QByteArray() << QByteArray() << QByteArray("ru_RU.UTF-8") << ',';
  // Nothing chosen: the comma of the program's Russian texts.
  QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << ',';
  QTest::newRow("C") << QByteArray("C") << QByteArray("en_US") << QByteArray("en_US") << ',';
  QTest::newRow("POSIX numbers") << QByteArray() << QByteArray("POSIX") << QByteArray("en_US") << ',';
  QTest::newRow("C as LANG") << QByteArray() << QByteArray() << QByteArray("C") << ',';
  // C.UTF-8 names the C locale's point.
  QTest::newRow("C.UTF-8") << QByteArray("C.UTF-8") << QByteArray() << QByteArray("ru_RU.UTF-8") << '.';
  QTest::newRow("English numbers in Russian") << QByteArray() << QByteArray("en_US.UTF-8")
                                              << QByteArray("ru_RU.UTF-8") << '.';
}
// clang-format on

void ShellTest::userLocaleFromEnvironment() {
  QFETCH(QByteArray, lcAll);
  QFETCH(QByteArray, lcNumeric);
  QFETCH(QByteArray, lang);
  QFETCH(char, separator);
  const QByteArray saved[] = {qgetenv("LC_ALL"), qgetenv("LC_NUMERIC"), qgetenv("LANG")};
  const char* names[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
  const QByteArray values[] = {lcAll, lcNumeric, lang};
  for (int i = 0; i < 3; ++i) values[i].isEmpty() ? qunsetenv(names[i]) : qputenv(names[i], values[i]);
  QCoreApplication::postEvent(qApp, new QEvent(QEvent::LocaleChange));
  QCoreApplication::processEvents();
  const char seen = DecimalSeparator;
  for (int i = 0; i < 3; ++i) saved[i].isEmpty() ? qunsetenv(names[i]) : qputenv(names[i], saved[i]);
  ReadDecimalSeparator();
  QCOMPARE(seen, separator);
}

// clang-format off
void ShellTest::shortHint_data() {
  QTest::addColumn<QString>("hint");
  QTest::addColumn<QString>("shown");
  QTest::newRow("no bar") << "Факториал : 1*2*3*...*n" << "Факториал : 1*2*3*...*n";
  QTest::newRow("bar") << "short|long" << "short";
  QTest::newRow("two bars") << "a|b|c" << "a";
  QTest::newRow("leading bar") << "|long" << "";
}
// clang-format on

void ShellTest::shortHint() {
  QFETCH(QString, hint);
  QFETCH(QString, shown);
  QCOMPARE(ShortHint(hint), shown);
}

// Qt waits SH_ToolTip_WakeUpDelay of rest before it asks for the first hint
// and lets one stand for SH_ToolTip_FallAsleepDelay; moving on from a
// control whose hint shows, Qt asks again after 20 ms and the hint follows
// after the rest of the short pause of 50 ms: never sooner, however loaded
// the machine. The window of the hint that shows is found, or the test says
// that the way of finding it no longer works.
void ShellTest::hintPausesAndWindow() {
  QWidget window;
  window.resize(200, 60);
  auto* first = new QPushButton(QStringLiteral("a"), &window);
  first->setGeometry(0, 0, 90, 60);
  first->setToolTip(QStringLiteral("first|long"));
  auto* second = new QPushButton(QStringLiteral("b"), &window);
  second->setGeometry(100, 0, 90, 60);
  second->setToolTip(QStringLiteral("second"));
  QCOMPARE(first->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, first), 500);
  QCOMPARE(first->style()->styleHint(QStyle::SH_ToolTip_FallAsleepDelay, nullptr, first), 2500);
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));

  const auto ask = [](QWidget* control) {
    const QPoint local(10, 10);
    QCursor::setPos(control->mapToGlobal(local));
    QHelpEvent request(QEvent::ToolTip, local, control->mapToGlobal(local));
    QCoreApplication::sendEvent(control, &request);
  };
  ask(first);
  QVERIFY(QToolTip::isVisible());
  QWidget* shown = ShownHint();
  QVERIFY2(shown, "a hint shows, but its window was not found among the tool-tip windows");
  auto* label = qobject_cast<QLabel*>(shown);
  QVERIFY(label);
  QCOMPARE(label->text(), QStringLiteral("first"));

  QElapsedTimer since;
  since.start();
  ask(second);
  QVERIFY(!QToolTip::isVisible());
  QTRY_COMPARE(QToolTip::text(), QStringLiteral("second"));
  QVERIFY2(since.elapsed() >= 50 - 20, qPrintable(QString::number(since.elapsed())));
  QToolTip::hideText();
}

// The catalogue comes with the package the program depends on: a missing or
// unreadable one is a fault here, not a reason to skip.
void ShellTest::qtTextsInRussian() {
  QVERIFY2(QFile::exists(QtTranslationFile()), qPrintable(QtTranslationFile()));
  QVERIFY(static_cast<Application*>(qApp)->QtTranslationInstalled());
  QLineEdit field;
  std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
  QStringList entries;
  for (QAction* action : menu->actions()) {
    if (!action->isSeparator()) entries << action->text().section(u'\t', 0, 0);
  }
  const QStringList russian = {
      "&Отменить действие", "&Повторить действие", "&Вырезать", "&Копировать", "В&ставить", "Удалить", "Выделить всё"};
  QCOMPARE(entries, russian);
}

namespace {

// Whether the program has the file mapped, as a loaded catalogue is.
bool Mapped(const QString& file) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) qFatal("no /proc/self/maps");
  return QString::fromLocal8Bit(maps.readAll()).contains(file);
}

const char kLayoutQuestion[] =
    "Translate this string to the string 'LTR' in left-to-right languages or to 'RTL' in right-to-left languages "
    "(such as Hebrew and Arabic) to get proper widget layout.";
const char kSections[] = "announced %n section(s), each %1 byte(s), exceed file size";

}  // namespace

// Each row asks a catalogue installed beside the program's own, and
// untouched until then, one question. The answers are the Russian
// catalogue's own; only a question that needs it may open the file.
// clang-format off
void ShellTest::deferredCatalogue_data() {
  QTest::addColumn<QByteArray>("context");
  QTest::addColumn<QByteArray>("source");
  QTest::addColumn<QByteArray>("disambiguation");
  QTest::addColumn<int>("n");
  QTest::addColumn<QString>("answer");
  QTest::addColumn<bool>("opened");
  QTest::newRow("the layout direction, without the file")
      << QByteArray("QGuiApplication") << QByteArray("QT_LAYOUT_DIRECTION") << QByteArray(kLayoutQuestion) << -1
      << "LTR" << false;
  QTest::newRow("an edit field's menu entry")
      << QByteArray("QLineEdit") << QByteArray("&Copy") << QByteArray() << -1 << "&Копировать" << true;
  QTest::newRow("a standard button")
      << QByteArray("QPlatformTheme") << QByteArray("Cancel") << QByteArray() << -1 << "Отмена" << true;
  QTest::newRow("a spin box's menu entry")
      << QByteArray("QAbstractSpinBox") << QByteArray("&Step up") << QByteArray() << -1 << "Шаг вв&ерх" << true;
  QTest::newRow("a plural form by its count")
      << QByteArray("QLibrary") << QByteArray(kSections) << QByteArray() << 2
      << "объявлено %n секции по %1 байт, что превышает размер файла" << true;
  QTest::newRow("a text Qt does not have")
      << QByteArray("TForm1") << QByteArray("Решить") << QByteArray() << -1 << QString() << true;
}
// clang-format on

void ShellTest::deferredCatalogue() {
  QFETCH(QByteArray, context);
  QFETCH(QByteArray, source);
  QFETCH(QByteArray, disambiguation);
  QFETCH(int, n);
  QFETCH(QString, answer);
  QFETCH(bool, opened);
  // A copy of its own, so that no other catalogue of the program's counts.
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("qtbase_ru.qm"));
  QVERIFY(QFile::copy(QtTranslationFile(), file));
  DeferredTranslator catalogue(file, QLocale(QLocale::Russian));
  QVERIFY(QCoreApplication::installTranslator(&catalogue));
  QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
  QVERIFY(!Mapped(file));

  const char* comment = disambiguation.isEmpty() ? nullptr : disambiguation.constData();
  const QString given = catalogue.translate(context.constData(), source.constData(), comment, n);
  QCOMPARE(given.isNull(), answer.isNull());
  QCOMPARE(given, answer);
  QCOMPARE(Mapped(file), opened);
  QVERIFY(!catalogue.isEmpty());
  // Once open, the texts come from it, through the application too.
  QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("&Копировать"));
  QVERIFY(Mapped(file));
}

// Without a catalogue, Qt's texts stay English and installing reports it.
void ShellTest::noCatalogue_data() {
  QTest::addColumn<bool>("exists");
  QTest::addColumn<QByteArray>("content");
  QTest::newRow("no file") << false << QByteArray();
  QTest::newRow("an empty file") << true << QByteArray();
  QTest::newRow("not a catalogue") << true << QByteArray("<TS version=\"2.1\" language=\"ru_RU\"></TS>\n");
}

void ShellTest::noCatalogue() {
  QFETCH(bool, exists);
  QFETCH(QByteArray, content);
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("qtbase_ru.qm"));
  if (exists) {
    QFile written(file);
    QVERIFY(written.open(QIODevice::WriteOnly) && written.write(content) == content.size());
  }
  DeferredTranslator catalogue(file, QLocale(QLocale::Russian));
  QVERIFY(catalogue.isEmpty());
  QVERIFY(!QCoreApplication::installTranslator(&catalogue));
  QVERIFY(catalogue.translate("QGuiApplication", "QT_LAYOUT_DIRECTION", kLayoutQuestion, -1).isNull());
  QVERIFY(catalogue.translate("QLineEdit", "&Copy", nullptr, -1).isNull());
}

// clang-format off
void ShellTest::windowsComeBackOnScreen_data() {
  using Areas = std::vector<QRect>;
  QTest::addColumn<QRect>("frame");
  QTest::addColumn<Areas>("areas");
  QTest::addColumn<QPoint>("place");
  const QRect small(0, 0, 640, 480);
  const QRect left(0, 0, 1280, 1024);
  const QRect right(1280, 0, 1024, 768);
  QTest::newRow("on the screen stays") << QRect(10, 20, 300, 200) << Areas{small} << QPoint(10, 20);
  QTest::newRow("past the right and bottom edges")
      << QRect(600, 400, 300, 200) << Areas{small} << QPoint(340, 280);
  QTest::newRow("wholly off the screen") << QRect(900, 700, 300, 200) << Areas{small} << QPoint(340, 280);
  QTest::newRow("above and left of it") << QRect(-50, -30, 300, 200) << Areas{small} << QPoint(0, 0);
  QTest::newRow("larger than the screen: its top left corner shows")
      << QRect(100, 100, 800, 600) << Areas{small} << QPoint(0, 0);
  QTest::newRow("on the second monitor stays")
      << QRect(1500, 100, 300, 200) << Areas{left, right} << QPoint(1500, 100);
  QTest::newRow("across two monitors: onto the one it overlaps most")
      << QRect(1200, 100, 300, 200) << Areas{left, right} << QPoint(1280, 100);
  QTest::newRow("below the smaller monitor: onto the nearest")
      << QRect(1400, 900, 300, 100) << Areas{left, right} << QPoint(1400, 668);
  QTest::newRow("the second monitor gone") << QRect(1500, 100, 300, 200) << Areas{left} << QPoint(980, 100);
  QTest::newRow("no screen at all") << QRect(1500, 100, 300, 200) << Areas{} << QPoint(1500, 100);
}
// clang-format on

void ShellTest::windowsComeBackOnScreen() {
  QFETCH(QRect, frame);
  QFETCH(std::vector<QRect>, areas);
  QFETCH(QPoint, place);
  QCOMPARE(PlaceOnScreens(frame, areas), place);
}

// ---- child processes -------------------------------------------------------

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
  // Started and idle, the program has not opened Qt's catalogue; the first
  // of Qt's texts shown after that is Russian all the same.
  QTest::newRow("Qt's texts after start-up")
      << "qt-texts" << 0
      << "MAIN WINDOW UP\nCATALOGUE NOT OPEN\nMENU &Копировать\nCATALOGUE OPEN\nCLOSING\n";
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

// Whether Qt's catalogue is open, around the copy entry of a field's
// context menu.
void ReportQtTexts(QWidget* main_window) {
  Report(Mapped(QtTranslationFile()) ? "CATALOGUE OPEN" : "CATALOGUE NOT OPEN");
  std::unique_ptr<QMenu> menu(main_window->findChild<QLineEdit*>("Edit3")->createStandardContextMenu());
  for (QAction* action : menu->actions()) {
    if (action->text().startsWith(u"&К")) Report("MENU " + action->text().section(u'\t', 0, 0));
  }
  Report(Mapped(QtTranslationFile()) ? "CATALOGUE OPEN" : "CATALOGUE NOT OPEN");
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
        if (scenario == "qt-texts") ReportQtTexts(main_window);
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
