// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// A window with each style of both controls, built from a Designer form as
// the program's windows are: the stored settings reach the controls through
// their properties, and each control draws its style in its own place.
#include <QDir>
#include <QTest>
#include <vector>

#include "controls/DrLabel.h"
#include "controls/Marquee.h"
#include "tests/controls/PixelProbe.h"
#include "ui_ControlsDemo.h"

using namespace orvadel::controls;
namespace platform = orvadel::platform;
using orvadel::controls::test::HasColor;

namespace {

// What the window's picture must show inside one control: the colour that
// the control's stored settings make it draw.
struct Expected {
  const char* control;
  const char* what;
  QColor colour;
};

std::vector<Expected> ExpectedColours(const QWidget& window) {
  const QPalette& palette = window.palette();
  return {
      {"Marquee1", "scrolled text in the window text colour", palette.color(QPalette::WindowText)},
      {"Marquee2", "blinking text shown at its first step", palette.color(QPalette::WindowText)},
      {"Marquee3", "bouncing text", palette.color(QPalette::WindowText)},
      {"DRLabel1", "black caption", QColor(0, 0, 0)},
      {"DRLabel3", "raised border's light edge", palette.color(QPalette::Light)},
      {"DRLabel3", "raised border's dark edge", palette.color(QPalette::Dark)},
      {"DRLabel4", "lowered border's dark edge", palette.color(QPalette::Dark)},
      {"DRLabel5", "navy caption", QColor(0, 0, 128)},
      {"DRLabel5", "grey shadow two pixels deep", QColor(128, 128, 128)},
      {"DRLabel6", "grey text of a disabled label", palette.color(QPalette::Disabled, QPalette::Text)},
      {"DRLabel7", "blue at the first blink tick", QColor(0, 0, 255)},
  };
}

}  // namespace

class DemoTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    ui_.setupUi(&window_);
    for (auto* marquee : window_.findChildren<TMarquee*>()) marquee->Loaded();
    for (auto* label : window_.findChildren<TDRLabel*>()) label->Loaded();
  }

  void formSetsTheProperties() {
    QCOMPARE(ui_.Marquee1->Color(), platform::clMenu);
    QCOMPARE(ui_.Marquee1->ScrollDelay(), 10);
    QCOMPARE(ui_.Marquee1->Timer().Interval(), 10);
    QVERIFY(ui_.Marquee1->Timer().Enabled());
    QVERIFY(!ui_.Marquee1->Timer().IsRunning());  // nothing on the screen yet
    QCOMPARE(ui_.Marquee1->BorderStyle(), TMarquee::bsNone);
    QCOMPARE(ui_.Marquee1->FontPixelSize(), 19);
    QCOMPARE(ui_.Marquee1->font().pixelSize(), 19);
    QCOMPARE(ui_.Marquee2->ScrollStyle(), TMarquee::ssBlink);
    QCOMPARE(ui_.DRLabel3->Border(), TDRLabel::boRaised);
    QCOMPARE(ui_.DRLabel5->Deep(), 2);
    QCOMPARE(ui_.DRLabel5->ShadowColor(), platform::TColor(0x808080));
    QCOMPARE(ui_.DRLabel7->Blink(), TDRLabel::blHiLo);
    // AutoSize: the 248-pixel stored width gives way to the text's.
    QVERIFY(ui_.DRLabel1->width() < 248);
  }

  // The window as it stands on the screen, saved to controls-demo.png for a
  // look, shows each control's style in the control's own place.
  void pictureShowsEachStyle_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QColor>("colour");
    for (const Expected& row : ExpectedColours(window_)) {
      QTest::addRow("%s: %s", row.control, row.what) << QString::fromLatin1(row.control) << row.colour;
    }
  }
  void pictureShowsEachStyle() {
    QFETCH(QString, control);
    QFETCH(QColor, colour);
    const QImage& picture = Picture();
    QVERIFY(!picture.isNull());
    const QRect area = window_.findChild<QWidget*>(control)->geometry();
    QVERIFY2(HasColor(picture.copy(area), colour), qPrintable(colour.name()));
    // A colour the bare window shows anyway would prove nothing.
    QVERIFY2(colour.rgb() != picture.pixel(0, picture.height() - 1), "the colour is the window's background");
  }

 private:
  // Drawn once: each control a few steps into its animation.
  const QImage& Picture() {
    if (!picture_.isNull()) return picture_;
    window_.show();
    if (!QTest::qWaitForWindowExposed(&window_)) return picture_;
    ui_.Marquee1->setActive(false);  // no ticks from here on: the picture is ours
    ui_.Marquee1->setActive(true);
    for (int i = 0; i < 60; ++i) ui_.Marquee1->Animate(false);
    ui_.Marquee2->Animate(true);
    for (int i = 0; i < 3; ++i) ui_.Marquee3->Animate(false);
    ui_.DRLabel7->BlinkTick();
    QCoreApplication::processEvents();
    // The expose above cleared the animating marquee; draw its frame again.
    ui_.Marquee1->Animate(false);
    picture_ = test::ScreenOf(window_);
    const QString folder = qEnvironmentVariable("ORVADEL_DEMO_DIR", QDir::tempPath());
    picture_.save(folder + QStringLiteral("/controls-demo.png"));
    return picture_;
  }

  QWidget window_;
  Ui::ControlsDemo ui_;
  QImage picture_;
};

QTEST_MAIN(DemoTest)
#include "DemoTest.moc"
