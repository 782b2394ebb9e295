// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPainter>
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

const QColor kBackground(255, 255, 255);  // clWhite
const QColor kInk(0, 0, 0);               // clBlack

// A marquee that is its own window, without a border, so that its client
// area is the whole window; its timer is slow enough never to tick during a
// test unless the test wants it to.
std::unique_ptr<TMarquee> ShownMarquee(int width, int height, const QString& text, int pixel_size = 19) {
  auto marquee = std::make_unique<TMarquee>();
  marquee->setBorderStyle(TMarquee::bsNone);
  marquee->setFont(TestFont(pixel_size));
  marquee->setFontColor(platform::clBlack);
  marquee->setColor(platform::clWhite);
  marquee->setScrollDelay(1000000);
  marquee->setScrollText(text);
  marquee->setFixedSize(width, height);
  marquee->show();
  if (!QTest::qWaitForWindowExposed(marquee.get())) return nullptr;
  QCoreApplication::processEvents();
  return marquee;
}

int Width(const QString& text, int pixel_size = 19) {
  return QFontMetrics(platform::CanvasFont(TestFont(pixel_size))).horizontalAdvance(text);
}

// A text that begins with ink at its very first column and is wider than a
// 313-pixel client by more than two of its characters.
QString LongText() {
  QString text = kBlock + QStringLiteral("Orvadel считает ");
  while (Width(text) < 313 + 60) text += QStringLiteral("Орвадел ");
  return text;
}

// The text drawn straight onto a 313 x 25 area, from x = left, as one frame
// of a marquee would show it without anything kept from earlier frames.
QImage DrawnLine(const QString& text, int left) {
  QImage image(313, 25, QImage::Format_RGB32);
  image.fill(kBackground);
  QPainter painter(&image);
  painter.setFont(platform::CanvasFont(TestFont(19)));
  platform::DrawText(painter, text, {left, 0, 313, 25}, platform::DT_SINGLELINE | platform::DT_VCENTER, kInk);
  return image;
}

// A window whose palette tells the Active group from the Disabled one, with
// a borderless, still marquee in system colours (clWindowText on clWindow)
// and a slow timer.
const QColor kActiveInk(0, 0, 160);
const QColor kActivePaper(255, 255, 255);
const QColor kDisabledInk(160, 160, 160);
const QColor kDisabledPaper(200, 255, 200);

struct MarqueeWindow {
  QWidget window;
  TMarquee* marquee = nullptr;

  MarqueeWindow() {
    SetGroupColours(window,
                    {{QPalette::WindowText, kActiveInk, kDisabledInk}, {QPalette::Base, kActivePaper, kDisabledPaper}});
    window.resize(120, 40);
    marquee = new TMarquee(&window);
    marquee->setBorderStyle(TMarquee::bsNone);
    marquee->setFont(TestFont(19));
    marquee->setColor(platform::clWindow);
    marquee->setScrollDelay(1000000);
    marquee->setScrollText(kBlock);
    marquee->setGeometry(0, 0, 100, 25);
  }
  bool Show() {
    window.show();
    return QTest::qWaitForWindowExposed(&window);
  }
  QImage Screen() { return ScreenOf(window).copy(marquee->geometry()); }
  // Where the still text's solid ink starts (see blinkAlternatesStartingWithText).
  int Centred() const { return (100 - Width(kBlock)) / 2; }
};

}  // namespace

class MarqueeTest : public QObject {
  Q_OBJECT

 private slots:
  // The offscreen screen starts with the pointer at its corner, where the
  // windows open: resting on a marquee, it would stop it.
  void initTestCase() { QCursor::setPos(-1000, -1000); }

  void cleanup() {
    platform::SetFailureBoxObserver(nullptr);
  }

  void constructionDefaults() {
    TMarquee marquee;
    QCOMPARE(marquee.size(), QSize(217, 21));
    QCOMPARE(marquee.Active(), false);
    QCOMPARE(marquee.BorderStyle(), TMarquee::bsSingle);
    QCOMPARE(marquee.ScrollAmount(), 2);
    QCOMPARE(marquee.ScrollDelay(), 1);
    QCOMPARE(marquee.ScrollStyle(), TMarquee::ssScroll);
    QCOMPARE(marquee.ScrollText(), QStringLiteral("+++ Marquee "));
    QCOMPARE(marquee.Color(), platform::clWhite);
    QCOMPARE(marquee.Timer().Interval(), 1);
    QVERIFY(!marquee.Timer().Enabled());
    marquee.setScrollDelay(10);
    QCOMPARE(marquee.Timer().Interval(), 10);
  }

  // The sunken edge of the 3-D look is two pixels, the thin border one.
  void borderDecidesClientArea_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("ctl3d");
    QTest::addColumn<QRect>("client");
    QTest::newRow("single, 3-D") << int(TMarquee::bsSingle) << true << QRect(2, 2, 213, 17);
    QTest::newRow("single, flat") << int(TMarquee::bsSingle) << false << QRect(1, 1, 215, 19);
    QTest::newRow("none") << int(TMarquee::bsNone) << true << QRect(0, 0, 217, 21);
  }
  void borderDecidesClientArea() {
    QFETCH(int, style);
    QFETCH(bool, ctl3d);
    QFETCH(QRect, client);
    TMarquee marquee;
    marquee.setCtl3D(ctl3d);
    marquee.setBorderStyle(static_cast<TMarquee::TBorderStyle>(style));
    QCOMPARE(marquee.ClientRect(), client);
  }

  void scrollEntersFromTheRightEdge() {
    auto marquee = ShownMarquee(313, 25, LongText());
    QVERIFY(marquee);
    marquee->setActive(true);  // restart and first frame
    QCOMPARE(SharedMarqueeState().ScrollOffset(), 2);
    QImage frame = ScreenOf(*marquee);
    QCOMPARE(FirstInkColumn(frame, kBackground), 311);
    QCOMPARE(frame.pixel(312, 12), kInk.rgb());
    marquee->Animate(false);
    frame = ScreenOf(*marquee);
    QCOMPARE(FirstInkColumn(frame, kBackground), 309);
    QCOMPARE(SharedMarqueeState().ScrollOffset(), 4);
  }

  // Each frame is the previous one moved left by ScrollAmount, also when a
  // character goes from the front to the end of the buffer, and also when
  // ScrollAmount is wider than the characters.
  void scrollMovesByExactlyTheAmount_data() {
    QTest::addColumn<int>("amount");
    QTest::newRow("2") << 2;
    QTest::newRow("3") << 3;
    QTest::newRow("wider than any character") << 45;
  }
  void scrollMovesByExactlyTheAmount() {
    QFETCH(int, amount);
    const QString text = LongText();
    auto marquee = ShownMarquee(313, 25, text);
    QVERIFY(marquee);
    // Without the focus frame, which stays in place, the frames move pixels.
    marquee->setFocusPolicy(Qt::NoFocus);
    marquee->clearFocus();
    marquee->setScrollAmount(amount);
    marquee->setActive(true);
    QImage previous = ScreenOf(*marquee);
    int rotations = 0;
    int widest = 0;
    for (QChar c : text) widest = std::max(widest, Width(QString(c)));
    for (int step = 0; step < 2000 && rotations < 12; ++step) {
      const QChar front = SharedMarqueeState().ScrollBuffer().front();
      marquee->Animate(false);
      if (SharedMarqueeState().ScrollBuffer().front() != front) ++rotations;
      const QImage frame = ScreenOf(*marquee);
      // Pixels moved on the screen, and the line copied from its pixmap,
      // make the same picture as the buffer drawn afresh where it stands.
      QCOMPARE(frame, DrawnLine(SharedMarqueeState().ScrollBuffer(), 313 - SharedMarqueeState().ScrollOffset()));
      for (int x = 0; x + amount < 313; ++x) {
        for (int y = 0; y < 25; ++y) {
          if (frame.pixel(x, y) != previous.pixel(x + amount, y)) {
            QFAIL(qPrintable(
                QStringLiteral("step %1: pixel %2,%3 did not move by %4").arg(step).arg(x).arg(y).arg(amount)));
          }
        }
      }
      // The buffer's start never lies more than a turn of the text and one
      // step left of the client area, so the offset cannot run away.
      const int offset = SharedMarqueeState().ScrollOffset();
      QVERIFY2(offset - 313 <= widest + amount, qPrintable(QString::number(offset)));
      previous = frame;
    }
    QVERIFY(rotations >= 12);
  }

  void bounceTurnsAtTheRightEdge_data() {
    QTest::addColumn<int>("textWidth");
    QTest::addColumn<QList<int>>("positions");
    QTest::newRow("narrow text") << 10 << QList<int>{0, 3, 6, 9, 12, 9, 6, 3, 0, 3};
    QTest::newRow("text as wide as the client") << 20 << QList<int>{0, 3, 0, 3, 0};
  }
  void bounceTurnsAtTheRightEdge() {
    QFETCH(int, textWidth);
    QFETCH(QList<int>, positions);
    const int size = PixelSizeForWidth(kBlock, 10);
    QVERIFY2(size > 0, "no pixel size gives a 10-pixel block");
    const QString text = textWidth == 10 ? kBlock : kBlock + kBlock;
    QCOMPARE(Width(text, size), textWidth);
    auto marquee = ShownMarquee(20, 16, text, size);
    QVERIFY(marquee);
    marquee->setScrollAmount(3);
    marquee->setScrollStyle(TMarquee::ssBounce);  // restart and first frame, even while inactive
    for (int i = 0; i < positions.size(); ++i) {
      if (i > 0) marquee->Animate(false);
      QCOMPARE(FirstInkColumn(ScreenOf(*marquee), kBackground), positions[i]);
    }
  }

  void blinkAlternatesStartingWithText() {
    auto marquee = ShownMarquee(100, 25, kBlock);
    QVERIFY(marquee);
    marquee->setScrollStyle(TMarquee::ssBlink);
    // Solid ink from the centre, rounded down; the glyph's soft left edge
    // lies a pixel before it.
    const int centred = (100 - Width(kBlock)) / 2;
    QCOMPARE(BoundsOf(ScreenOf(*marquee), kInk).left(), centred);
    marquee->Animate(false);
    QCOMPARE(FirstInkColumn(ScreenOf(*marquee), kBackground), -1);
    marquee->Animate(false);
    QCOMPARE(BoundsOf(ScreenOf(*marquee), kInk).left(), centred);
    QVERIFY(!SharedMarqueeState().BlinkPhase());
    // Turning active restarts: the first frame shows the text again.
    marquee->setActive(true);
    QCOMPARE(BoundsOf(ScreenOf(*marquee), kInk).left(), centred);
  }

  // A paint request shows the still, centred text unless the marquee
  // animates; then it shows the current frame.
  void paintShowsStillTextOrTheCurrentFrame() {
    auto marquee = ShownMarquee(100, 25, kBlock);
    QVERIFY(marquee);
    const int centred = (100 - Width(kBlock)) / 2;
    QCOMPARE(BoundsOf(RenderOf(*marquee), kInk).left(), centred);
    marquee->setEnabled(false);  // a disabled marquee keeps its font colour
    QCOMPARE(BoundsOf(RenderOf(*marquee), kInk).left(), centred);
    marquee->setEnabled(true);
    marquee->setActive(true);
    QCOMPARE(FirstInkColumn(RenderOf(*marquee), kBackground), 100 - 2);
  }

  // An expose between two ticks paints the frame the last tick made, not a
  // blank area. On a still marquee the frame a restart drew lasts until the
  // next paint; that one shows the still text.
  void exposeRepaintsTheCurrentFrame() {
    MarqueeWindow fixture;
    QVERIFY(fixture.Show());
    fixture.marquee->setActive(true);
    fixture.marquee->Animate(false);
    const QImage frame = fixture.Screen();
    QCOMPARE(FirstInkColumn(frame, kActivePaper), 100 - 4);
    fixture.marquee->repaint();  // as an expose does
    QCOMPARE(fixture.Screen(), frame);

    fixture.marquee->setActive(false);
    fixture.marquee->setScrollStyle(TMarquee::ssBounce);  // one frame, the text at x = 0
    QCOMPARE(FirstInkColumn(fixture.Screen(), kActivePaper), 0);
    fixture.marquee->repaint();
    QCOMPARE(BoundsOf(fixture.Screen(), kActiveInk).left(), fixture.Centred());
  }

  // Nothing greys a marquee, neither a disabled window nor its own Enabled:
  // system colours keep the values they have in an enabled window.
  void keepsItsColoursUnderADisabledWindow_data() {
    QTest::addColumn<bool>("window");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("active");
    QTest::newRow("still") << false << true << false;
    QTest::newRow("disabled itself") << false << false << false;
    QTest::newRow("disabled itself, window enabled") << true << false << false;
    QTest::newRow("animating") << false << true << true;
  }
  void keepsItsColoursUnderADisabledWindow() {
    QFETCH(bool, window);
    QFETCH(bool, enabled);
    QFETCH(bool, active);
    MarqueeWindow fixture;
    QVERIFY(fixture.Show());
    fixture.window.setEnabled(window);
    fixture.marquee->setEnabled(enabled);
    fixture.marquee->setActive(active);  // a restart draws its first frame
    QCoreApplication::processEvents();
    const QImage screen = fixture.Screen();
    QVERIFY(HasColor(screen, kActiveInk));
    QCOMPARE(QColor(screen.pixel(0, 0)), kActivePaper);
    QVERIFY(!HasColor(screen, kDisabledInk));
    QVERIFY(!HasColor(screen, kDisabledPaper));
  }

  // The timer runs exactly while Active and the control's own Enabled are
  // both true, whatever its window's state, and a marquee that turns
  // disabled shows its still text at once. The setting is QWidget's: Qt
  // reports no change of it made under a disabled window, so the timer
  // follows that change at the next tick, or when the window is enabled.
  void timerFollowsOwnEnabledUnderADisabledWindow_data() {
    QTest::addColumn<QStringList>("steps");  // window off/on, self off/on, tick
    QTest::addColumn<QList<bool>>("running");
    QTest::newRow("enabled again under the disabled window")
        << QStringList{"window off", "self off", "tick", "self on", "window on"}
        << QList<bool>{true, true, false, false, true};
    QTest::newRow("disabled before its window")
        << QStringList{"self off", "window off", "self on", "window on"} << QList<bool>{false, false, false, true};
    QTest::newRow("still disabled when the window is enabled")
        << QStringList{"window off", "self off", "window on", "tick"} << QList<bool>{true, true, true, false};
    QTest::newRow("the window alone") << QStringList{"window off", "window on"} << QList<bool>{true, true};
  }
  void timerFollowsOwnEnabledUnderADisabledWindow() {
    QFETCH(QStringList, steps);
    QFETCH(QList<bool>, running);
    MarqueeWindow fixture;
    QVERIFY(fixture.Show());
    TMarquee* marquee = fixture.marquee;
    QWidget* base = marquee;  // no setter of the marquee's own in the way
    marquee->setActive(true);
    QVERIFY(marquee->Timer().IsRunning());
    for (qsizetype i = 0; i < steps.size(); ++i) {
      const QString& step = steps[i];
      if (step.startsWith("window")) {
        fixture.window.setEnabled(step.endsWith("on"));
      } else if (step == "tick") {
        marquee->TimerTick();
      } else {
        base->setEnabled(step.endsWith("on"));
      }
      QCoreApplication::processEvents();
      QVERIFY2(marquee->Timer().IsRunning() == running[i], qPrintable(step));
      if (!running[i] && (step == "tick" || step == "self off")) {
        QCOMPARE(BoundsOf(fixture.Screen(), kActiveInk).left(), fixture.Centred());
      }
    }
    QCOMPARE(SharedMarqueeState().ScrollOffset(), 2);  // enabling never restarts
  }

  void fontChangeStopsParentFont_data() { FontChangeRows(); }
  void fontChangeStopsParentFont() { CheckFontChangeStopsParentFont<TMarquee>(); }

  void twoMarqueesShareOneState() {
    const QString first = LongText();
    auto wide = ShownMarquee(313, 25, first);
    auto narrow = ShownMarquee(100, 25, QStringLiteral("other text"));
    QVERIFY(wide && narrow);
    narrow->setScrollAmount(3);
    wide->setActive(true);
    QCOMPARE(SharedMarqueeState().ScrollBuffer(), first);
    QCOMPARE(SharedMarqueeState().ScrollOffset(), 2);
    narrow->Animate(false);
    QCOMPARE(SharedMarqueeState().ScrollOffset(), 5);
    // The narrow one draws the buffer the wide one filled, from its own edge.
    QCOMPARE(SharedMarqueeState().ScrollBuffer(), first);
    QCOMPARE(FirstInkColumn(ScreenOf(*narrow), kBackground), 100 - 5);
    wide->Animate(false);
    QCOMPARE(SharedMarqueeState().ScrollOffset(), 7);
    QCOMPARE(FirstInkColumn(ScreenOf(*wide), kBackground), 313 - 7);
  }

  // Setters that change nothing do nothing: no restart here.
  void unchangedValuesDoNothing() {
    auto marquee = ShownMarquee(313, 25, LongText());
    QVERIFY(marquee);
    marquee->setActive(true);
    marquee->Animate(false);
    QCOMPARE(SharedMarqueeState().ScrollOffset(), 4);
    marquee->setScrollText(marquee->ScrollText());
    marquee->setScrollStyle(TMarquee::ssScroll);
    marquee->setActive(true);
    QCOMPARE(SharedMarqueeState().ScrollOffset(), 4);
    marquee->setScrollText(QStringLiteral("new"));  // animating: restart
    QCOMPARE(SharedMarqueeState().ScrollOffset(), 2);
    marquee->setActive(false);
    marquee->setScrollText(LongText());  // not animating: repaint only
    QCOMPARE(SharedMarqueeState().ScrollOffset(), 2);
  }

  void timerFollowsActiveAndEnabledOnly() {
    auto marquee = ShownMarquee(313, 25, LongText());
    QVERIFY(marquee);
    marquee->setScrollDelay(5);
    QVERIFY(!marquee->Timer().IsRunning());
    marquee->setActive(true);
    QVERIFY(marquee->Timer().IsRunning());
    QTRY_VERIFY(SharedMarqueeState().ScrollOffset() > 10);

    marquee->setEnabled(false);
    QVERIFY(!marquee->Timer().IsRunning());
    const int stopped = SharedMarqueeState().ScrollOffset();
    marquee->setEnabled(true);  // resumes from the shared state, no restart
    QVERIFY(marquee->Timer().IsRunning());
    QCOMPARE(SharedMarqueeState().ScrollOffset(), stopped);
    QTRY_VERIFY(SharedMarqueeState().ScrollOffset() > stopped);
    marquee->setActive(false);

    // Behind a hidden window the timer stays enabled but nothing wakes the
    // program, and the state stays where it stood; shown again, the line
    // runs on from there.
    auto holder = std::make_unique<QWidget>();
    auto* child = new TMarquee(holder.get());
    child->setScrollDelay(5);
    child->setActive(true);
    holder->show();
    QVERIFY(child->Timer().IsRunning());
    holder->hide();
    QVERIFY(child->Timer().Enabled());
    QVERIFY(!child->Timer().IsRunning());
    const int before = SharedMarqueeState().ScrollOffset();
    QTest::qWait(30);
    QCOMPARE(SharedMarqueeState().ScrollOffset(), before);
    holder->show();
    QVERIFY(child->Timer().IsRunning());
    QTRY_VERIFY(SharedMarqueeState().ScrollOffset() != before);

    // Hiding the control itself parks the timer too.
    child->hide();
    QVERIFY(!child->Timer().IsRunning());
    const int hidden = SharedMarqueeState().ScrollOffset();
    QTest::qWait(30);
    QCOMPARE(SharedMarqueeState().ScrollOffset(), hidden);
  }

  // A zero interval would make a QTimer fire on every pass of the event loop.
  void zeroDelayNeverFires() {
    auto marquee = ShownMarquee(313, 25, LongText());
    QVERIFY(marquee);
    marquee->setScrollDelay(0);
    marquee->setActive(true);
    QVERIFY(marquee->Timer().Enabled());
    QVERIFY(!marquee->Timer().IsRunning());
    QCoreApplication::processEvents();
    QCOMPARE(SharedMarqueeState().ScrollOffset(), 2);
  }

  void loadedStartsTheTimerWithoutAFrame() {
    TMarquee marquee;
    marquee.setScrollDelay(0);
    marquee.setActive(true);
    marquee.setScrollDelay(10);
    TMarqueeState::TSnapshot moved = SharedMarqueeState().Snapshot();
    moved.scroll = 77;
    SharedMarqueeState().Restore(moved);
    marquee.Loaded();
    QVERIFY(marquee.Timer().Enabled());
    QVERIFY(!marquee.Timer().IsRunning());  // never shown: parked
    QCOMPARE(marquee.Timer().Interval(), 10);
    QCOMPARE(SharedMarqueeState().ScrollOffset(), 77);
  }

  // An offset that leaves the 32-bit range is reported once through the
  // failure display; the timer goes on, and a new ScrollAmount resumes.
  void overflowFromATickIsShownOnce_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("text");
    QTest::newRow("scroll") << int(TMarquee::ssScroll) << LongText();
    // A text narrower than the client goes right first: offset + amount.
    QTest::newRow("bounce") << int(TMarquee::ssBounce) << QStringLiteral("ab");
  }
  void overflowFromATickIsShownOnce() {
    QFETCH(int, style);
    QFETCH(QString, text);
    QStringList shown;
    platform::SetFailureBoxObserver([&shown](QMessageBox& box) {
      shown << box.text();
      box.button(QMessageBox::Ok)->click();
    });
    auto marquee = ShownMarquee(313, 25, text);
    QVERIFY(marquee);
    marquee->setScrollStyle(static_cast<TMarquee::TScrollStyle>(style));
    marquee->setScrollDelay(2);
    marquee->setActive(true);
    marquee->setScrollAmount(std::numeric_limits<int>::max());
    QTRY_COMPARE(shown.size(), 1);
    QCOMPARE(shown.front(), QStringLiteral("Integer overflow."));
    for (int tick = 0; tick < 5; ++tick) marquee->TimerTick();  // the ticks that follow
    QCoreApplication::processEvents();
    QCOMPARE(shown.size(), 1);
    QVERIFY(marquee->Timer().IsRunning());
    marquee->setScrollAmount(2);
    const int scroll = SharedMarqueeState().ScrollOffset();
    const int bounce = SharedMarqueeState().BounceOffset();
    QTRY_VERIFY(SharedMarqueeState().ScrollOffset() != scroll || SharedMarqueeState().BounceOffset() != bounce);
    QCOMPARE(shown.size(), 1);
  }

  void restartOverflowComesOutOfTheSetter() {
    auto marquee = ShownMarquee(313, 25, LongText());
    QVERIFY(marquee);
    marquee->setScrollAmount(std::numeric_limits<int>::max());
    // The text's width plus the offset overflows.
    QVERIFY(RaisesIntOverflow([&] { marquee->setScrollStyle(TMarquee::ssBounce); }));
  }

  // Nothing to move: an empty text, or a client without width right after a
  // restart. The frame is plain, nothing hangs and the offset stays put.
  void scrollWithNothingToMove_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::newRow("empty text") << QString() << 313;
    QTest::newRow("zero-width text") << QString(QChar(0x200B)) << 313;
    QTest::newRow("zero width") << LongText() << 0;
  }
  void scrollWithNothingToMove() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QWidget holder;
    holder.resize(320, 30);
    auto* marquee = new TMarquee(&holder);
    marquee->setBorderStyle(TMarquee::bsNone);
    marquee->setScrollDelay(1000000);
    marquee->setScrollText(text);
    marquee->setGeometry(0, 0, width, 25);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    marquee->setActive(true);
    for (int i = 0; i < 100; ++i) marquee->Animate(false);
    QCOMPARE(SharedMarqueeState().ScrollOffset(), 0);
    QVERIFY(SharedMarqueeState().ScrollBuffer().isEmpty());
    if (width > 0) QCOMPARE(FirstInkColumn(ScreenOf(holder).copy(marquee->geometry()), kBackground), -1);
  }

  // What stops and restarts a line, one user action after another: Space,
  // a click, the pointer entering and leaving, and the desktop's wish for
  // less motion turned on and off. After each action the line is stopped
  // (s) or running (r); stopped, no system timer is left.
  void stoppingAndRestarting_data() {
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QString>("states");
    QTest::newRow("Space stops, Space restarts") << "SS" << "sr";
    QTest::newRow("a click stops, a click restarts") << "CC" << "sr";
    QTest::newRow("Space and a click are one switch") << "SC" << "sr";
    QTest::newRow("resting pointer holds until it leaves") << "EL" << "sr";
    QTest::newRow("a click under the pointer outlasts leaving") << "ECLC" << "sssr";
    QTest::newRow("Space under the pointer outlasts leaving") << "ESLS" << "sssr";
    QTest::newRow("a click restarts a line the user stopped, under the pointer") << "SEC" << "ssr";
    QTest::newRow("reduced motion stops, Space starts") << "RS" << "sr";
    QTest::newRow("reduced motion stops, a click starts") << "RC" << "sr";
    QTest::newRow("more motion again restarts") << "Rr" << "sr";
    QTest::newRow("more motion again keeps the user's stop") << "SRr" << "sss";
    QTest::newRow("more motion again keeps the pointer's hold") << "ERr" << "sss";
    QTest::newRow("started under reduced motion, turned off") << "RSr" << "srr";
  }
  void stoppingAndRestarting() {
    QFETCH(QString, actions);
    QFETCH(QString, states);
    auto marquee = ShownMarquee(313, 25, LongText());
    QVERIFY(marquee);
    marquee->setActive(true);
    QVERIFY(marquee->Timer().IsRunning());
    for (qsizetype i = 0; i < actions.size(); ++i) {
      switch (actions[i].toLatin1()) {
        case 'S':
          QTest::keyClick(marquee.get(), Qt::Key_Space);
          break;
        case 'C':
          QTest::mouseClick(marquee.get(), Qt::LeftButton, {}, QPoint(150, 12));
          break;
        case 'E': {
          QEnterEvent enter(QPointF(150, 12), QPointF(150, 12), marquee->mapToGlobal(QPointF(150, 12)));
          QCoreApplication::sendEvent(marquee.get(), &enter);
          break;
        }
        case 'L': {
          QEvent leave(QEvent::Leave);
          QCoreApplication::sendEvent(marquee.get(), &leave);
          break;
        }
        case 'R':
          marquee->setMotionReduced(true);
          break;
        case 'r':
          marquee->setMotionReduced(false);
          break;
      }
      const bool stopped = states[i] == QLatin1Char('s');
      const QString where = QStringLiteral("after %1").arg(actions.first(i + 1));
      QVERIFY2(marquee->Stopped() == stopped, qPrintable(where));
      QVERIFY2(marquee->Timer().IsRunning() == !stopped, qPrintable(where));
    }
  }

  // A stopped line keeps the frame it shows, through ticks and exposes, and
  // goes on from there when restarted: the text neither jumps nor restarts.
  void stoppedLineKeepsItsFrame() {
    auto marquee = ShownMarquee(313, 25, LongText());
    QVERIFY(marquee);
    marquee->setActive(true);
    for (int i = 0; i < 5; ++i) marquee->Animate(false);
    QCOMPARE(SharedMarqueeState().ScrollOffset(), 12);
    QTest::keyClick(marquee.get(), Qt::Key_Space);
    const QImage still = ScreenOf(*marquee);
    QCOMPARE(FirstInkColumn(still, kBackground), 313 - 12);
    marquee->TimerTick();  // a tick already queued when it stopped
    marquee->repaint();
    QCOMPARE(ScreenOf(*marquee), still);
    QCOMPARE(SharedMarqueeState().ScrollOffset(), 12);
    QTest::keyClick(marquee.get(), Qt::Key_Space);
    marquee->TimerTick();
    QCOMPARE(SharedMarqueeState().ScrollOffset(), 14);
    QCOMPARE(FirstInkColumn(ScreenOf(*marquee), kBackground), 313 - 14);
  }

  // Under reduced motion the line opens still with its text's start at the
  // left edge (the block the text begins with fills column 0), and once
  // started it moves on from there by ScrollAmount.
  void reducedMotionShowsTheStart_data() {
    QTest::addColumn<QString>("when");
    QTest::newRow("set before the line is shown") << "before";
    QTest::newRow("set while it runs") << "running";
    QTest::newRow("set while its window is hidden") << "hidden";
  }
  void reducedMotionShowsTheStart() {
    QFETCH(QString, when);
    const bool beforeShow = when == QLatin1String("before");
    QWidget holder;
    holder.resize(330, 40);
    auto* marquee = new TMarquee(&holder);
    marquee->setBorderStyle(TMarquee::bsNone);
    marquee->setFont(TestFont(19));
    marquee->setFontColor(platform::clBlack);
    marquee->setColor(platform::clWhite);
    marquee->setScrollDelay(1000000);
    marquee->setScrollText(LongText());
    marquee->setGeometry(0, 0, 313, 25);
    marquee->setActive(true);
    if (beforeShow) marquee->setMotionReduced(true);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    if (!beforeShow) {
      for (int i = 0; i < 7; ++i) marquee->Animate(false);
      if (when == QLatin1String("hidden")) holder.hide();
      marquee->setMotionReduced(true);
      if (when == QLatin1String("hidden")) {
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
      }
    }
    QVERIFY(!marquee->Timer().IsRunning());
    QCOMPARE(SharedMarqueeState().ScrollOffset(), 313);
    // A window shown again reaches the screen with its next expose.
    QTRY_COMPARE(ScreenOf(holder).copy(marquee->geometry()).pixel(0, 12), kInk.rgb());
    const QImage start = ScreenOf(holder).copy(marquee->geometry());
    QCOMPARE(start, RenderOf(*marquee));
    QTest::keyClick(marquee, Qt::Key_Space);
    QVERIFY(marquee->Timer().IsRunning());
    marquee->TimerTick();
    QCOMPARE(SharedMarqueeState().ScrollOffset(), 315);
    const QImage moved = ScreenOf(holder).copy(marquee->geometry());
    QCOMPARE(moved.copy(0, 0, 311, 25), start.copy(2, 0, 311, 25));
  }

  // Space belongs to the line only while it has the focus: a focused
  // button next to it is pressed as usual, and Tab brings the focus over.
  void spaceGoesToTheFocusedControl() {
    QWidget window;
    window.resize(330, 80);
    auto* button = new QPushButton(QStringLiteral("Закрыть"), &window);
    button->setGeometry(8, 40, 83, 25);
    auto* marquee = new TMarquee(&window);
    marquee->setScrollDelay(1000000);
    marquee->setGeometry(8, 8, 313, 25);
    marquee->setActive(true);
    int presses = 0;
    QObject::connect(button, &QPushButton::clicked, [&presses] { ++presses; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    button->setFocus();
    QCOMPARE(QApplication::focusWidget(), button);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(presses, 1);
    QVERIFY(!marquee->Stopped());
    QTest::keyClick(button, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), marquee);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(marquee->Stopped());
    QCOMPARE(presses, 1);
  }
};

QTEST_MAIN(MarqueeTest)
#include "MarqueeTest.moc"
