// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include <QTest>

#include "platform/Appearance.h"

using namespace orvadel::platform;

namespace {

// The main window: 551 x 369 with its menu bar, and room for a frame of
// 2 x 30 device pixels.
const WindowSize kMain{QSize(551, 369), QSize(2, 30)};

}  // namespace

class AppearanceTest : public QObject {
  Q_OBJECT

 private slots:
  // The expected factors worked out by hand: on 1366 x 768 the main window
  // has room for (768 - 30) / 369 = 2 times its height and (1366 - 2) / 551
  // = 2.475... times its width.
  void fittingScale_data() {
    QTest::addColumn<double>("wanted");
    QTest::addColumn<double>("automatic");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<double>("expected");
    QTest::newRow("nothing asked") << 1.0 << 1.0 << QSize(1366, 768) << 1.0;
    QTest::newRow("1.25 fits") << 1.25 << 1.0 << QSize(1366, 768) << 1.25;
    QTest::newRow("1.5 fits") << 1.5 << 1.0 << QSize(1366, 768) << 1.5;
    QTest::newRow("2 fits exactly") << 2.0 << 1.0 << QSize(1366, 768) << 2.0;
    QTest::newRow("2.5 lowered to the height") << 2.5 << 1.0 << QSize(1366, 768) << 2.0;
    QTest::newRow("lowered to the width") << 3.0 << 1.0 << QSize(1104, 2000) << 2.0;
    // Qt's own 2.5 (Xft.dpi 240) is brought down to 2 in all: 2 / 2.5.
    QTest::newRow("Qt's own scale too large") << 1.0 << 2.5 << QSize(1366, 768) << 0.8;
    QTest::newRow("on top of Qt's 1.5") << 1.2 << 1.5 << QSize(1920, 1080) << 1.2;
    // Never smaller than the window without any scaling.
    QTest::newRow("screen too small for 1x") << 2.0 << 1.0 << QSize(400, 300) << 1.0;
    QTest::newRow("Qt's 2 on a screen too small") << 1.0 << 2.0 << QSize(400, 300) << 0.5;
    QTest::newRow("no screen known") << 3.0 << 1.0 << QSize() << 3.0;
    QTest::newRow("less than 1 asked") << 0.8 << 1.0 << QSize(1366, 768) << 1.0;
  }
  void fittingScale() {
    QFETCH(double, wanted);
    QFETCH(double, automatic);
    QFETCH(QSize, area);
    QFETCH(double, expected);
    QCOMPARE(FittingScale(wanted, automatic, kMain, area), expected);
  }

  void noWindowSetsNoLimit() { QCOMPARE(FittingScale(2.5, 1.0, WindowSize(), QSize(1366, 768)), 2.5); }
};

QTEST_GUILESS_MAIN(AppearanceTest)
#include "AppearanceTest.moc"
