// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The marquee's steps on plain numbers: no widget, no font. Characters
// measure what the table of a test says.
#include <QTest>
#include <limits>
#include <map>

#include "controls/MarqueeState.h"
#include "core/Types.h"
#include "tests/controls/ControlChecks.h"

using namespace orvadel::controls;
using orvadel::controls::test::RaisesIntOverflow;

namespace {

// Every character is `width` pixels wide, except those given their own.
class FixedMeasure final : public TTextMeasure {
 public:
  explicit FixedMeasure(int width, std::map<QChar, int> own = {}) : width_(width), own_(std::move(own)) {}
  int TextWidth(const QString& text) override {
    int sum = 0;
    for (QChar c : text) sum += Width(c);
    return sum;
  }
  int CharWidth(QStringView character) override { return Width(character.front()); }

 private:
  int Width(QChar c) const {
    const auto found = own_.find(c);
    return found == own_.end() ? width_ : found->second;
  }
  int width_;
  std::map<QChar, int> own_;
};

constexpr int kMax = std::numeric_limits<int>::max();

}  // namespace

class MarqueeStateTest : public QObject {
  Q_OBJECT

 private slots:
  // A restart fills the buffer with copies of the text until it is as wide
  // as the client; the text enters at the right edge and moves left by the
  // amount; a character that lies wholly left of the client goes to the end
  // of the buffer and the text is drawn that much further right.
  void scrollEntersAndRotates() {
    TMarqueeState state;
    FixedMeasure measure(10);
    const QString text = QStringLiteral("abcd");  // 40 pixels
    QCOMPARE(state.ScrollStep(true, text, 2, 100, measure), 98);
    QCOMPARE(state.ScrollBuffer(), QStringLiteral("abcdabcdabcd"));  // 120 >= 100
    QCOMPARE(state.ScrollStep(false, text, 2, 100, measure), 96);
    for (int i = 0; i < 52; ++i) state.ScrollStep(false, text, 2, 100, measure);
    // Offset 108: the first character's end (at -10 + 2) has not left yet.
    QCOMPARE(state.ScrollOffset(), 108);
    QCOMPARE(state.ScrollBuffer().front(), QChar(u'a'));
    // 110 is past the client's left edge by exactly the character: not yet.
    QCOMPARE(state.ScrollStep(false, text, 2, 100, measure), -10);
    // 112: 'a' lies wholly left and moves to the end, 10 pixels back.
    QCOMPARE(state.ScrollStep(false, text, 2, 100, measure), -2);
    QCOMPARE(state.ScrollOffset(), 102);
    QCOMPARE(state.ScrollBuffer(), QStringLiteral("bcdabcdabcda"));
  }

  // An amount wider than the characters moves as many as have passed the
  // edge, so the offset never runs away from the client.
  void scrollWithAnAmountWiderThanTheCharacters() {
    TMarqueeState state;
    FixedMeasure measure(10, {{u' ', 3}});
    const QString text = QStringLiteral("ab ");  // 23 pixels
    state.ScrollStep(true, text, 45, 50, measure);
    for (int i = 0; i < 1000; ++i) {
      state.ScrollStep(false, text, 45, 50, measure);
      QVERIFY2(state.ScrollOffset() - 50 <= 10, qPrintable(QString::number(state.ScrollOffset())));
    }
  }

  void scrollWithNothingThatCouldMove_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::newRow("empty text") << QString() << 100;
    QTest::newRow("a text without width") << QStringLiteral("\u200b") << 100;
    QTest::newRow("a client without width") << QStringLiteral("abcd") << 0;
  }
  void scrollWithNothingThatCouldMove() {
    QFETCH(QString, text);
    QFETCH(int, width);
    TMarqueeState state;
    FixedMeasure measure(10, {{QChar(0x200B), 0}});
    QCOMPARE(state.ScrollStep(true, text, 2, width, measure), std::nullopt);
    QCOMPARE(state.ScrollStep(false, text, 2, width, measure), std::nullopt);
    QCOMPARE(state.ScrollOffset(), 0);
  }

  void blinkAlternatesStartingWithTheText() {
    TMarqueeState state;
    QCOMPARE(state.BlinkStep(true), true);
    QCOMPARE(state.BlinkStep(false), false);
    QCOMPARE(state.BlinkStep(false), true);
    QCOMPARE(state.BlinkStep(true), true);
  }

  // Client 20, text 10, amount 3: the text goes right until its end reaches
  // the edge, then back to 0; a text as wide as the client turns at once.
  void bounceTurnsAtTheEdges_data() {
    QTest::addColumn<int>("textWidth");
    QTest::addColumn<QList<int>>("positions");
    QTest::newRow("narrow text") << 10 << QList<int>{0, 3, 6, 9, 12, 9, 6, 3, 0, 3, 6};
    QTest::newRow("text as wide as the client") << 20 << QList<int>{0, 3, 0, 3, 0};
    QTest::newRow("text wider than the client") << 35 << QList<int>{0, 3, 0, 3};
  }
  void bounceTurnsAtTheEdges() {
    QFETCH(int, textWidth);
    QFETCH(QList<int>, positions);
    TMarqueeState state;
    QList<int> seen;
    for (int i = 0; i < positions.size(); ++i) seen << state.BounceStep(i == 0, 3, textWidth, 20);
    QCOMPARE(seen, positions);
  }

  // An offset that would leave the 32-bit range raises EIntOverflow.
  void overflowRaises_data() {
    QTest::addColumn<QString>("style");
    QTest::newRow("scroll") << "scroll";
    QTest::newRow("bounce: text width plus offset") << "bounce";
  }
  void overflowRaises() {
    QFETCH(QString, style);
    TMarqueeState state;
    FixedMeasure measure(10);
    QVERIFY(RaisesIntOverflow([&] {
      if (style == "scroll") {
        state.ScrollStep(true, QStringLiteral("abcd"), kMax, 100, measure);
        state.ScrollStep(false, QStringLiteral("abcd"), kMax, 100, measure);
      } else {
        state.BounceStep(true, kMax, 10, 100);
      }
    }));
  }
};

QTEST_APPLESS_MAIN(MarqueeStateTest)
#include "MarqueeStateTest.moc"
