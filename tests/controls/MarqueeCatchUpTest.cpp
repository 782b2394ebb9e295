// Marquees behind hidden windows: no timer runs for them, and the ticks they
// missed are applied when the shared state is next read. The expected state
// always comes from a twin marquee stepped tick by tick from the same start.
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <cstdint>
#include <limits>
#include <memory>

#include "controls/Marquee.h"
#include "platform/MessageBox.h"
#include "platform/TextDraw.h"
#include "tests/controls/ControlChecks.h"
#include "tests/controls/PixelProbe.h"

using namespace orvadel::controls;
using namespace orvadel::controls::test;
namespace platform = orvadel::platform;

namespace {

// Long enough that no real tick comes during a test: only the clock counts.
constexpr int kDelay = 100000;
std::int64_t fake_now = 1000;

QString Describe(const SharedState& s) {
  return QStringLiteral("scroll %1 buffer '%2', blink %3, bounce %4 %5")
      .arg(s.scroll)
      .arg(s.buffer.left(12))
      .arg(s.phase)
      .arg(s.bounce)
      .arg(s.back ? "back" : "forward");
}

// A marquee that is never shown: its window counts as hidden.
std::unique_ptr<TMarquee> Marquee(TMarquee::TScrollStyle style, int amount, const QString& text, int width,
                                  int pixel_size = 19) {
  auto marquee = std::make_unique<TMarquee>();
  marquee->setBorderStyle(TMarquee::bsNone);
  marquee->setFont(TestFont(pixel_size));
  marquee->setScrollDelay(kDelay);
  marquee->setScrollText(text);
  marquee->setScrollAmount(amount);
  marquee->setFixedSize(width, 25);
  marquee->setScrollStyle(style);
  return marquee;
}

QString AboutLikeText() { return QStringLiteral("Удачи в изучении школьной математики!") + QString(33, u' '); }

// Steps the twin `ticks` times as a running timer would: a tick that fails
// stops the animation until a restart.
void StepTwin(TMarquee& twin, std::int64_t ticks) {
  for (std::int64_t i = 0; i < ticks; ++i) {
    try {
      twin.Animate(false);
    } catch (const orvadel::EIntOverflow&) {
      return;
    }
  }
}

}  // namespace

class MarqueeCatchUpTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    SetClock([] { return fake_now; });
    failures_.clear();
    platform::SetFailureBoxObserver([this](QMessageBox& box) {
      failures_ << box.text();
      box.button(QMessageBox::Ok)->click();
    });
  }
  void cleanup() {
    SetClock(nullptr);
    platform::SetFailureBoxObserver(nullptr);
  }

  // Catching up N missed ticks at once leaves the state where N steps leave
  // it: across character rotations and whole turns of the buffer, at every
  // blink parity, on both legs of the bounce and across its turns.
  void catchUpEqualsTheTicks_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("amount");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<qint64>("ticks");
    const QString about = AboutLikeText();
    QTest::newRow("scroll, one tick") << int(TMarquee::ssScroll) << 2 << about << 313 << qint64(1);
    QTest::newRow("scroll, before the first rotation") << int(TMarquee::ssScroll) << 2 << about << 313 << qint64(150);
    QTest::newRow("scroll, many rotations") << int(TMarquee::ssScroll) << 2 << about << 313 << qint64(1234);
    QTest::newRow("scroll, many turns") << int(TMarquee::ssScroll) << 3 << about << 313 << qint64(100003);
    QTest::newRow("scroll, amount wider than the characters")
        << int(TMarquee::ssScroll) << 45 << about << 313 << qint64(20011);
    // Enough ticks that an offset which ran away from the rotation, 5000
    // pixels a tick less the one character it rotates, would pass 2^31
    // (after some 430400 ticks) and fail.
    QTest::newRow("scroll, amount wider than the buffer, for as long as a runaway offset takes to overflow")
        << int(TMarquee::ssScroll) << 5000 << about << 313 << qint64(440000);
    QTest::newRow("scroll, short text copied to fill")
        << int(TMarquee::ssScroll) << 2 << QStringLiteral("ab ") << 313 << qint64(5001);
    QTest::newRow("scroll, surrogate pairs")
        << int(TMarquee::ssScroll) << 2 << QStringLiteral("𝐀𝐁 Орвадел 𝐂 ") << 313 << qint64(4099);
    QTest::newRow("blink, odd") << int(TMarquee::ssBlink) << 2 << about << 313 << qint64(1);
    QTest::newRow("blink, even") << int(TMarquee::ssBlink) << 2 << about << 313 << qint64(2);
    QTest::newRow("blink, many odd") << int(TMarquee::ssBlink) << 2 << about << 313 << qint64(100001);
    QTest::newRow("bounce, first leg") << int(TMarquee::ssBounce) << 3 << QStringLiteral("ab") << 313 << qint64(40);
    QTest::newRow("bounce, on the way back")
        << int(TMarquee::ssBounce) << 3 << QStringLiteral("ab") << 313 << qint64(140);
    QTest::newRow("bounce, many rounds") << int(TMarquee::ssBounce) << 7 << QStringLiteral("ab") << 313
                                         << qint64(100019);
    QTest::newRow("bounce, text wider than the client")
        << int(TMarquee::ssBounce) << 3 << about << 100 << qint64(10001);
    QTest::newRow("bounce, amount wider than the client")
        << int(TMarquee::ssBounce) << 500 << QStringLiteral("ab") << 313 << qint64(10001);
  }
  void catchUpEqualsTheTicks() {
    QFETCH(int, style);
    QFETCH(int, amount);
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(qint64, ticks);
    const auto scroll_style = static_cast<TMarquee::TScrollStyle>(style);
    auto hidden = Marquee(scroll_style, amount, text, width);
    auto twin = Marquee(scroll_style, amount, text, width);
    hidden->setActive(true);  // restart, and the timer runs from now on
    QVERIFY(hidden->Timer().Enabled());
    QVERIFY(!hidden->Timer().IsRunning());
    const SharedState start;

    fake_now += ticks * kDelay + kDelay / 2;
    TMarquee::CatchUp();
    const SharedState caught_up;

    start.Restore();
    StepTwin(*twin, ticks);
    const SharedState stepped;
    QVERIFY2(caught_up == stepped, qPrintable(Describe(caught_up) + " / stepped: " + Describe(stepped)));
    QCoreApplication::processEvents();
    QVERIFY(failures_.isEmpty());
  }

  // A tick that would have overflowed: the state stops where that tick left
  // it, the failure is shown once from the event loop, and the later missed
  // ticks do nothing, as they would not have after the failure.
  void overflowSurfacesWhenCaughtUp_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("amount");
    QTest::addColumn<QString>("text");
    // The offset, 313 and a bit after each rotation, overflows only on some
    // ticks: those where it ends above 319.
    QTest::newRow("scroll, a later tick")
        << int(TMarquee::ssScroll) << std::numeric_limits<int>::max() - 319 << AboutLikeText();
    // The text's width added to the offset overflows half-way through a step.
    QTest::newRow("bounce, mid-step") << int(TMarquee::ssBounce) << std::numeric_limits<int>::max() - 2
                                      << QStringLiteral("ab");
  }
  void overflowSurfacesWhenCaughtUp() {
    QFETCH(int, style);
    QFETCH(int, amount);
    QFETCH(QString, text);
    const auto scroll_style = static_cast<TMarquee::TScrollStyle>(style);
    auto hidden = Marquee(scroll_style, 2, text, 313);
    auto twin = Marquee(scroll_style, 2, text, 313);
    twin->setScrollAmount(amount);
    hidden->setActive(true);
    hidden->setScrollAmount(amount);
    const SharedState start;

    constexpr int kTicks = 5000;
    fake_now += kTicks * kDelay;
    TMarquee::CatchUp();
    const SharedState caught_up;
    QVERIFY(failures_.isEmpty());  // not shown from inside whoever asked
    QCoreApplication::processEvents();
    QCOMPARE(failures_, QStringList{QStringLiteral("Integer overflow.")});

    start.Restore();
    int failed_at = 0;
    for (int tick = 1; tick <= kTicks && failed_at == 0; ++tick) {
      try {
        twin->Animate(false);
      } catch (const orvadel::EIntOverflow&) {
        failed_at = tick;
      }
    }
    QVERIFY2(failed_at > 0, "the twin never overflowed");
    if (style == int(TMarquee::ssScroll)) QVERIFY2(failed_at > 1, "the overflow should come after some ticks");
    const SharedState stepped;
    QVERIFY2(caught_up == stepped, qPrintable(Describe(caught_up) + " / stepped: " + Describe(stepped)));

    // Stalled: more missed ticks change nothing and show nothing.
    fake_now += kTicks * kDelay;
    TMarquee::CatchUp();
    QCOMPARE(SharedState(), caught_up);
    QCoreApplication::processEvents();
    QCOMPARE(failures_.size(), 1);
  }

  // The readers of the shared state: showing the window again, a restart of
  // another marquee (whose failure-free reset hides nothing), and another
  // marquee's step, which runs after the missed ticks, as it would have.
  void readersSeeTheMissedTicks() {
    const QString text = AboutLikeText();
    QWidget window;
    window.resize(330, 40);
    auto* hidden = new TMarquee(&window);
    hidden->setBorderStyle(TMarquee::bsNone);
    hidden->setFont(TestFont(19));
    hidden->setScrollDelay(kDelay);
    hidden->setScrollText(text);
    hidden->setGeometry(0, 0, 313, 25);
    hidden->setActive(true);
    window.show();  // the first appearance restarts; from here on only hiding counts
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.hide();
    QVERIFY(!hidden->Timer().IsRunning());
    auto twin = Marquee(TMarquee::ssScroll, 2, text, 313);
    auto other = Marquee(TMarquee::ssScroll, 3, text, 313);

    // Another marquee's step: 40 missed ticks of 2 pixels, then its own 3.
    SharedState start;
    fake_now += 40 * kDelay;
    other->Animate(false);
    const SharedState after_step;
    start.Restore();
    StepTwin(*twin, 40);
    other->Animate(false);
    QCOMPARE(SharedState(), after_step);

    // Showing the window: the state is caught up before the timer runs.
    start = SharedState();
    fake_now += 77 * kDelay;
    window.show();
    QVERIFY(hidden->Timer().IsRunning());
    const SharedState shown;
    start.Restore();
    StepTwin(*twin, 77);
    QCOMPARE(SharedState(), shown);

    // Hidden again, then a restart of another marquee: it resets the state,
    // so what remains of the missed ticks is whether one would have failed.
    window.hide();
    QVERIFY(!hidden->Timer().IsRunning());
    fake_now += 500 * kDelay;
    other->Animate(true);
    QCOMPARE(SharedMarqueeState().ScrollOffset(), 3);
    QCoreApplication::processEvents();
    QVERIFY(failures_.isEmpty());
  }

  // Ticks missed while the control itself is hidden would have done nothing.
  void ownHiddenMissesNothing() {
    QWidget holder;  // never shown
    auto* hidden = new TMarquee(&holder);
    hidden->setScrollDelay(kDelay);
    hidden->setScrollText(AboutLikeText());
    hidden->setActive(true);
    fake_now += 3 * kDelay;
    TMarquee::CatchUp();
    const SharedState before_hide;
    hidden->hide();
    fake_now += 1000 * kDelay;
    hidden->show();  // its window is still not shown
    TMarquee::CatchUp();
    QCOMPARE(SharedState(), before_hide);
    fake_now += 3 * kDelay;
    TMarquee::CatchUp();
    QVERIFY(!(SharedState() == before_hide));
  }

  // Two hidden marquees of the same style catch up one after the other. With
  // the same font and client width the order does not matter for ssScroll:
  // the result is that of their ticks interleaved.
  void twoHiddenScrollMarquees() {
    const QString text = AboutLikeText();
    auto first = Marquee(TMarquee::ssScroll, 2, text, 313);
    auto second = Marquee(TMarquee::ssScroll, 5, text, 313);
    auto twin2 = Marquee(TMarquee::ssScroll, 2, text, 313);
    auto twin5 = Marquee(TMarquee::ssScroll, 5, text, 313);
    first->setActive(true);
    second->Loaded();
    second->setActive(true);  // restarts the shared state
    const SharedState start;
    fake_now += 3001 * kDelay;
    TMarquee::CatchUp();
    const SharedState caught_up;
    start.Restore();
    for (int i = 0; i < 3001; ++i) {
      twin2->Animate(false);
      twin5->Animate(false);
    }
    QCOMPARE(SharedState(), caught_up);
  }

 private:
  QStringList failures_;
};

QTEST_MAIN(MarqueeCatchUpTest)
#include "MarqueeCatchUpTest.moc"
