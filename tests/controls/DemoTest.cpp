// A window with each style of both controls, built from a Designer form as
// the program's windows are; it is rendered to controls-demo.png for a look.
#include <QDir>
#include <QTest>

#include "PixelProbe.h"
#include "controls/DrLabel.h"
#include "controls/Marquee.h"
#include "ui_ControlsDemo.h"

using namespace orvadel::controls;
namespace platform = orvadel::platform;

class DemoTest : public QObject {
  Q_OBJECT

 private slots:
  void formSetsThePropertiesAndShowsEachStyle() {
    QWidget window;
    Ui::ControlsDemo ui;
    ui.setupUi(&window);
    for (auto* marquee : window.findChildren<TMarquee*>()) marquee->Loaded();
    for (auto* label : window.findChildren<TDRLabel*>()) label->Loaded();

    QCOMPARE(ui.Marquee1->Color(), platform::clMenu);
    QCOMPARE(ui.Marquee1->ScrollDelay(), 10);
    QCOMPARE(ui.Marquee1->Timer().Interval(), 10);
    QVERIFY(ui.Marquee1->Timer().Enabled());
    QVERIFY(!ui.Marquee1->Timer().IsRunning());  // nothing on the screen yet
    QCOMPARE(ui.Marquee1->BorderStyle(), TMarquee::bsNone);
    QCOMPARE(ui.Marquee1->FontPixelSize(), 19);
    QCOMPARE(ui.Marquee2->ScrollStyle(), TMarquee::ssBlink);
    QCOMPARE(ui.DRLabel3->Border(), TDRLabel::boRaised);
    QCOMPARE(ui.DRLabel5->Deep(), 2);
    QCOMPARE(ui.DRLabel5->ShadowColor(), platform::TColor(0x808080));
    QCOMPARE(ui.DRLabel7->Blink(), TDRLabel::blHiLo);
    // AutoSize: the 248-pixel stored width gives way to the text's.
    QVERIFY(ui.DRLabel1->width() < 248);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(ui.Marquee1->Timer().IsRunning());
    ui.Marquee1->setActive(false);  // no ticks from here on: the picture is ours
    ui.Marquee1->setActive(true);
    for (int i = 0; i < 60; ++i) ui.Marquee1->Animate(false);
    ui.Marquee2->Animate(true);
    for (int i = 0; i < 3; ++i) ui.Marquee3->Animate(false);
    ui.DRLabel7->BlinkTick();
    QCoreApplication::processEvents();
    // The expose above cleared the animating marquee; draw its frame again.
    ui.Marquee1->Animate(false);
    const QImage picture = test::ScreenOf(window);
    QVERIFY(!picture.isNull());
    const QString folder = qEnvironmentVariable("ORVADEL_DEMO_DIR", QDir::tempPath());
    QVERIFY(picture.save(folder + QStringLiteral("/controls-demo.png")));
  }
};

QTEST_MAIN(DemoTest)
#include "DemoTest.moc"
