// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// What the application shell takes from the desktop: the decimal separator
// of the regional settings, the hints, Qt's texts in Russian, and the
// windows brought back onto the screens.
#include "tests/app/ShellFixture.h"

class ShellDesktopTest : public QObject, ShellFixture {
  Q_OBJECT

 private slots:
  void init() {
    recorder_.boxes.clear();
    recorder_.Install();
  }
  void cleanup() { recorder_.Uninstall(); }

  void separatorOfLocale_data();
  void separatorOfLocale();
  void userLocaleFromEnvironment_data();
  void userLocaleFromEnvironment();
  void shortHint_data();
  void shortHint();
  void hintPausesAndWindow();
  void qtTextsInRussian();
  void windowsComeBackOnScreen_data();
  void windowsComeBackOnScreen();
};

// clang-format off
void ShellDesktopTest::separatorOfLocale_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("separator");
  QTest::newRow("Russian") << "ru_RU.UTF-8" << ",";
  QTest::newRow("German") << "de_DE" << ",";
  QTest::newRow("English") << "en_US.UTF-8" << ".";
  QTest::newRow("C") << "C" << ".";
  QTest::newRow("Arabic (not ASCII)") << "ar_EG" << ".";
}
// clang-format on

void ShellDesktopTest::separatorOfLocale() {
  QFETCH(QString, locale);
  QFETCH(QString, separator);
  QCOMPARE(QString(QChar::fromLatin1(DecimalSeparatorOf(QLocale(locale)))), separator);
}

// clang-format off
void ShellDesktopTest::userLocaleFromEnvironment_data() {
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

void ShellDesktopTest::userLocaleFromEnvironment() {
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
void ShellDesktopTest::shortHint_data() {
  QTest::addColumn<QString>("hint");
  QTest::addColumn<QString>("shown");
  QTest::newRow("no bar") << "Факториал : 1*2*3*...*n" << "Факториал : 1*2*3*...*n";
  QTest::newRow("bar") << "short|long" << "short";
  QTest::newRow("two bars") << "a|b|c" << "a";
  QTest::newRow("leading bar") << "|long" << "";
}
// clang-format on

void ShellDesktopTest::shortHint() {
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
void ShellDesktopTest::hintPausesAndWindow() {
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
void ShellDesktopTest::qtTextsInRussian() {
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

// clang-format off
void ShellDesktopTest::windowsComeBackOnScreen_data() {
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

void ShellDesktopTest::windowsComeBackOnScreen() {
  QFETCH(QRect, frame);
  QFETCH(std::vector<QRect>, areas);
  QFETCH(QPoint, place);
  QCOMPARE(PlaceOnScreens(frame, areas), place);
}

int main(int argc, char** argv) {
  Application application(argc, argv);
  SetApplicationTitle(QStringLiteral("Orvadel"));
  ShellDesktopTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_shell_desktop.moc"
