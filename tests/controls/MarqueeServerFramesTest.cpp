// The marquee's frames as the X server holds them: on xcb they are copied
// from a strip the server keeps, and here they are read back from the
// server and compared, pixel for pixel, with the frames a twin marquee
// composes through Qt from the same state. Runs under its own Xvfb
// (run_under_xvfb.py), also with QT_SCALE_FACTOR=2.
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <memory>

#include "controls/Marquee.h"
#include "platform/Colors.h"
#include "tests/controls/ControlChecks.h"
#include "tests/controls/PixelProbe.h"

using namespace orvadel::controls;
using namespace orvadel::controls::test;
namespace platform = orvadel::platform;

namespace {

constexpr int kWidth = 313;
constexpr int kHeight = 25;

QFont AboutFont() {
  QFont font(QStringLiteral("Times New Roman"));
  font.setBold(true);
  font.setPixelSize(19);
  return font;
}

// A window of its own for a marquee, as the X server shows it.
struct Shown {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  TMarquee* marquee = new TMarquee(window.get());

  Shown(bool server_frames, const QFont& font, const QString& text, int amount, TMarquee::TScrollStyle style) {
    window->setFixedSize(kWidth, kHeight);
    // Without a window manager windows go where they are put: apart, so
    // that neither hides the other from the read-back.
    window->move(0, server_frames ? 0 : 2 * kHeight);
    marquee->setServerFrames(server_frames);
    marquee->setBorderStyle(TMarquee::bsNone);
    marquee->setColor(platform::clWhite);
    marquee->setFontColor(platform::clBlack);
    marquee->setFont(font);
    marquee->setScrollDelay(1000000);  // the test steps it
    marquee->setScrollText(text);
    marquee->setScrollAmount(amount);
    marquee->setGeometry(0, 0, kWidth, kHeight);
    if (marquee->ScrollStyle() != style) {
      // The restart would draw; the test restarts again once shown.
      marquee->setScrollStyle(style);
    }
    window->show();
  }

  // What the X server holds in the window now, in device pixels.
  QImage Server() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);  // the paints asked for
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  }
};

QString FirstDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return QStringLiteral("sizes differ");
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) {
        return QStringLiteral("pixel %1,%2: %3 against %4")
            .arg(x)
            .arg(y)
            .arg(a.pixel(x, y), 8, 16)
            .arg(b.pixel(x, y), 8, 16);
      }
    }
  }
  return {};
}

}  // namespace

class MarqueeServerFramesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs the xcb platform");
  }

  // Frame by frame: the same pixels as the frames composed through Qt, and,
  // while scrolling, the previous frame moved left by exactly ScrollAmount,
  // across rotations of the buffer and whole turns of it.
  void framesEqualTheQtFrames_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("amount");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("frames");
    QTest::addColumn<bool>("moves");  // whether each frame is the last one moved
    const QString about = QStringLiteral("Удачи в изучении школьной математики!") + QString(33, u' ');
    QTest::newRow("scroll, the About window's line")
        << int(TMarquee::ssScroll) << 2 << AboutFont() << about << 700 << true;
    QTest::newRow("scroll, amount 7") << int(TMarquee::ssScroll) << 7 << TestFont(19) << about << 300 << true;
    QTest::newRow("scroll, short text copied to fill")
        << int(TMarquee::ssScroll) << 3 << AboutFont() << QStringLiteral("Орвадел считает ") << 300 << true;
    // Three copies make a buffer just wider than the client: on some frames
    // it ends inside the client area, which shows Color after it, and the
    // next character appears there only once it has rotated.
    QTest::newRow("scroll, buffer ending inside the client")
        << int(TMarquee::ssScroll) << 3 << AboutFont() << QStringLiteral("Орвадел ") << 300 << false;
    QTest::newRow("blink") << int(TMarquee::ssBlink) << 2 << AboutFont() << about << 4 << false;
    QTest::newRow("bounce") << int(TMarquee::ssBounce) << 9 << AboutFont() << QStringLiteral("Орвадел") << 80 << false;
  }
  void framesEqualTheQtFrames() {
    QFETCH(int, style);
    QFETCH(int, amount);
    QFETCH(QFont, font);
    QFETCH(QString, text);
    QFETCH(int, frames);
    QFETCH(bool, moves);
    const auto scroll_style = static_cast<TMarquee::TScrollStyle>(style);
    Shown fast(true, font, text, amount, scroll_style);
    Shown slow(false, font, text, amount, scroll_style);
    QVERIFY(QTest::qWaitForWindowExposed(fast.window.get()));
    QVERIFY(QTest::qWaitForWindowExposed(slow.window.get()));
    QCoreApplication::processEvents();

    QImage previous;
    for (int frame = 0; frame < frames; ++frame) {
      const bool restart = frame == 0;
      const SharedState before;
      fast.marquee->Animate(restart);
      QVERIFY2(fast.marquee->ServerFramesActive(), "the frame did not go through the X server");
      const QImage server = fast.Server();
      const SharedState after;
      before.Restore();
      slow.marquee->Animate(restart);
      QVERIFY(!slow.marquee->ServerFramesActive());
      QVERIFY(SharedState() == after);
      const QImage composed = slow.Server();
      const QString difference = FirstDifference(server, composed);
      QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("frame %1: %2").arg(frame).arg(difference)));

      if (moves && !previous.isNull()) {
        const int step = qRound(amount * fast.window->devicePixelRatio());
        const QImage moved = previous.copy(step, 0, server.width() - step, server.height());
        const QString shift = FirstDifference(server.copy(0, 0, server.width() - step, server.height()), moved);
        QVERIFY2(shift.isEmpty(),
                 qPrintable(QStringLiteral("frame %1 did not move by %2: %3").arg(frame).arg(amount).arg(shift)));
      }
      previous = server;
    }
    if (style == int(TMarquee::ssScroll)) QVERIFY(SharedMarqueeState().ScrollOffset() > 0);
  }

  // An expose paints the frame the X server showed last; the next frame is
  // whole again. A new colour or font shows in the very next frame: the
  // strip is rendered anew.
  void exposeAndChangesOfWhatIsDrawn() {
    const QString text = QStringLiteral("Орвадел считает быстро ");
    Shown fast(true, AboutFont(), text, 2, TMarquee::ssScroll);
    Shown slow(false, AboutFont(), text, 2, TMarquee::ssScroll);
    QVERIFY(QTest::qWaitForWindowExposed(fast.window.get()));
    QVERIFY(QTest::qWaitForWindowExposed(slow.window.get()));
    fast.marquee->setActive(true);
    for (int i = 0; i < 200; ++i) fast.marquee->Animate(false);

    const auto compare_next_frame = [&](const char* what) {
      const SharedState before;
      fast.marquee->Animate(false);
      QVERIFY2(fast.marquee->ServerFramesActive(), what);
      const QImage server = fast.Server();
      before.Restore();
      slow.marquee->Animate(false);
      const QString difference = FirstDifference(server, slow.Server());
      QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(what, difference)));
    };

    const QImage shown = fast.Server();
    QVERIFY(FirstInkColumn(shown, QColor(255, 255, 255)) >= 0);
    fast.marquee->repaint();  // as an expose does
    const QString exposed = FirstDifference(fast.Server(), shown);
    QVERIFY2(exposed.isEmpty(), qPrintable(exposed));
    compare_next_frame("after an expose");

    for (Shown* shown : {&fast, &slow}) shown->marquee->setColor(platform::RGBColor(200, 230, 255));
    compare_next_frame("after a new Color");
    for (Shown* shown : {&fast, &slow}) shown->marquee->setFontColor(platform::clNavy);
    compare_next_frame("after a new font colour");
    // A new font restarts the animating one, which the twin then follows.
    slow.marquee->setFont(TestFont(17));
    fast.marquee->setFont(TestFont(17));
    QCOMPARE(SharedMarqueeState().ScrollOffset(), 2);
    compare_next_frame("after a new font");
  }
};

QTEST_MAIN(MarqueeServerFramesTest)
#include "MarqueeServerFramesTest.moc"
