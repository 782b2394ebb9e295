// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The desktop's appearance changed while the program runs, through GNOME's
// settings: gsettings, another program, writes a keyfile store of the
// test's own, and the application, watching it from Qt's event loop, must
// take each change in. The schema is compiled for the test; no session bus
// is reached (the portal is absent).
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/Appearance.h"
#include "platform/Colors.h"

using namespace orvadel::platform;

namespace {

void Gsettings(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral("gsettings"), arguments);
  QVERIFY(process.waitForFinished(20000));
  QCOMPARE(process.exitCode(), 0);
}

void Set(const char* schema, const char* key, const char* value) {
  Gsettings({QStringLiteral("set"), QLatin1String(schema), QLatin1String(key), QLatin1String(value)});
}

constexpr const char* kInterface = "org.gnome.desktop.interface";
constexpr const char* kA11y = "org.gnome.desktop.a11y.interface";
constexpr int kWaitMs = 10000;

}  // namespace

class AppearanceChangesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    start_ = QApplication::palette();
    QVERIFY(!IsDarkPalette(start_));
    QVERIFY(!FixedColorsFollowPalette());
  }

  void reducedMotion() {
    QSignalSpy told(&AppearanceChanges::Instance(), &AppearanceChanges::reducedMotionChanged);
    QVERIFY(!ReducedMotion());
    Set(kInterface, "enable-animations", "false");
    QTRY_COMPARE_WITH_TIMEOUT(told.count(), 1, kWaitMs);
    QCOMPARE(told.at(0).at(0).toBool(), true);
    QVERIFY(ReducedMotion());
    Set(kInterface, "enable-animations", "true");
    QTRY_COMPARE_WITH_TIMEOUT(told.count(), 2, kWaitMs);
    QCOMPARE(told.at(1).at(0).toBool(), false);
    QVERIFY(!ReducedMotion());
  }

  // Each scheme, and back to the palette the application started with.
  void schemes_data() {
    QTest::addColumn<QString>("schema");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("text");
    QTest::newRow("dark") << kInterface << "color-scheme" << "'prefer-dark'" << QColor(0x2a, 0x2e, 0x32)
                          << QColor(0xfc, 0xfc, 0xfc);
    QTest::newRow("high contrast") << kA11y << "high-contrast" << "true" << QColor(0xff, 0xff, 0xff)
                                   << QColor(0x00, 0x00, 0x00);
  }
  void schemes() {
    QFETCH(QString, schema);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QColor, window);
    QFETCH(QColor, text);
    QSignalSpy told(&AppearanceChanges::Instance(), &AppearanceChanges::colorsChanged);
    Gsettings({QStringLiteral("set"), schema, key, value});
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::palette().color(QPalette::Window), window, kWaitMs);
    QCOMPARE(QApplication::palette().color(QPalette::WindowText), text);
    QCOMPARE(QApplication::palette("QMenu").color(QPalette::Window), window);
    QVERIFY(FixedColorsFollowPalette());
    QCOMPARE(told.count(), 1);
    Gsettings({QStringLiteral("reset"), schema, key});
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::palette() == start_, kWaitMs);
    QVERIFY(!FixedColorsFollowPalette());
    QCOMPARE(told.count(), 2);
  }

 private:
  QPalette start_;
};

int main(int argc, char** argv) {
  QTemporaryDir folder;
  if (!folder.isValid()) return 1;
  if (QProcess::execute(QStringLiteral("glib-compile-schemas"),
                        {QStringLiteral("--targetdir=") + folder.path(), QStringLiteral(ORVADEL_TEST_SCHEMAS)}) != 0) {
    qCritical("could not compile the test schema");
    return 1;
  }
  // Before GIO is first used, which the application object does.
  qputenv("GSETTINGS_SCHEMA_DIR", folder.path().toUtf8());
  qputenv("XDG_DATA_DIRS", folder.path().toUtf8());
  qputenv("GSETTINGS_BACKEND", "keyfile");
  qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + folder.filePath(QStringLiteral("no-bus")).toUtf8());
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  FollowDesktopAppearance(application);
  AppearanceChangesTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "AppearanceChangesTest.moc"
