// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTest>

#include "platform/Colors.h"
#include "platform/TextDraw.h"
#include "tests/controls/PixelProbe.h"

using namespace orvadel::platform;
using namespace orvadel::controls::test;

namespace {

const QColor kPaper(255, 255, 255);
const QColor kInk(0, 0, 0);

QImage Draw(const QString& text, const TRect& rect, unsigned format, const TextBrush& brush = TextBrush::Clear(),
            QSize size = QSize(200, 40)) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(kPaper);
  QPainter painter(&image);
  painter.setFont(CanvasFont(TestFont(19)));
  DrawText(painter, text, rect, format, kInk, brush);
  painter.end();
  return image;
}

}  // namespace

class TextDrawTest : public QObject {
  Q_OBJECT

 private slots:
  void fixedColoursAreBGR_data() {
    QTest::addColumn<uint>("value");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("clBlack") << uint(clBlack) << QColor(0, 0, 0);
    QTest::newRow("clNavy") << uint(clNavy) << QColor(0, 0, 128);
    QTest::newRow("clBlue") << uint(clBlue) << QColor(0, 0, 255);
    QTest::newRow("clWhite") << uint(clWhite) << QColor(255, 255, 255);
    QTest::newRow("red") << uint(0x0000FF) << QColor(255, 0, 0);
  }
  void fixedColoursAreBGR() {
    QFETCH(uint, value);
    QFETCH(QColor, expected);
    QCOMPARE(ResolveColor(value, QPalette()), expected);
  }

  // Every role of every group gets a colour of its own, (10 + 9 role, 20 +
  // 70 group, 30) in Qt's numbering (groups: Active 0, Disabled 1; roles:
  // WindowText 0, Light 2, Dark 4, Text 6, Base 9, Shadow 11, ToolTipBase
  // 18), so a wrong role or group cannot pass; the expected colours are
  // worked out from that by hand.
  void systemColoursComeFromThePalette_data() {
    QTest::addColumn<uint>("value");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("clWindow: Base") << uint(clWindow) << QColor(91, 20, 30);
    QTest::newRow("clWindowFrame: Shadow") << uint(clWindowFrame) << QColor(109, 20, 30);
    QTest::newRow("clWindowText: WindowText") << uint(clWindowText) << QColor(10, 20, 30);
    QTest::newRow("clBtnShadow: Dark") << uint(clBtnShadow) << QColor(46, 20, 30);
    QTest::newRow("clGrayText: disabled Text") << uint(clGrayText) << QColor(64, 90, 30);
    QTest::newRow("clBtnHighlight: Light") << uint(clBtnHighlight) << QColor(28, 20, 30);
    QTest::newRow("clInfoBk: ToolTipBase") << uint(clInfoBk) << QColor(172, 20, 30);
  }
  void systemColoursComeFromThePalette() {
    QFETCH(uint, value);
    QFETCH(QColor, expected);
    QPalette palette;
    for (int g = 0; g < QPalette::NColorGroups; ++g) {
      for (int r = 0; r < QPalette::NColorRoles; ++r) {
        palette.setColor(QPalette::ColorGroup(g), QPalette::ColorRole(r), QColor(10 + r * 9, 20 + g * 70, 30));
      }
    }
    QVERIFY(IsSystemColor(value));
    // A widget's palette is in the group of its effective state: Disabled
    // under a disabled window, Inactive in a window in the background. The
    // colour stays the same.
    for (auto current : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      palette.setCurrentColorGroup(current);
      QCOMPARE(ResolveColor(value, palette), expected);
    }
  }

  // Under a dark or high-contrast scheme the fixed colours, made for a light
  // one, are drawn in the palette's ink (WindowText, role 0) or paper (Base,
  // role 9) by how light they are; the same palette numbering as above.
  void fixedColoursFollowThePaletteWhenAsked_data() {
    QTest::addColumn<uint>("value");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("clBlack: WindowText") << uint(clBlack) << QColor(10, 20, 30);
    QTest::newRow("clNavy: WindowText") << uint(clNavy) << QColor(10, 20, 30);
    QTest::newRow("clBlue: WindowText") << uint(clBlue) << QColor(10, 20, 30);
    QTest::newRow("clWhite: Base") << uint(clWhite) << QColor(91, 20, 30);
    QTest::newRow("light grey: Base") << uint(RGBColor(200, 200, 200)) << QColor(91, 20, 30);
    QTest::newRow("clWindowText stays itself") << uint(clWindowText) << QColor(10, 20, 30);
    QTest::newRow("clBtnHighlight stays itself") << uint(clBtnHighlight) << QColor(28, 20, 30);
  }
  void fixedColoursFollowThePaletteWhenAsked() {
    QFETCH(uint, value);
    QFETCH(QColor, expected);
    QPalette palette;
    for (int g = 0; g < QPalette::NColorGroups; ++g) {
      for (int r = 0; r < QPalette::NColorRoles; ++r) {
        palette.setColor(QPalette::ColorGroup(g), QPalette::ColorRole(r), QColor(10 + r * 9, 20 + g * 70, 30));
      }
    }
    SetFixedColorsFollowPalette(true);
    const QColor followed = ResolveColor(value, palette);
    SetFixedColorsFollowPalette(false);
    QCOMPARE(followed, expected);
    // Off again, a fixed colour is itself.
    if (!IsSystemColor(value)) {
      QCOMPARE(ResolveColor(value, palette).rgb() & 0xFFFFFFu,
               QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF)).rgb() & 0xFFFFFFu);
    }
  }

  // Nothing is drawn outside the rectangle, whatever the text's width.
  void clipsToTheRectangle_data() {
    QTest::addColumn<unsigned>("format");
    QTest::newRow("left") << (DT_SINGLELINE | DT_VCENTER);
    QTest::newRow("centre") << (DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    QTest::newRow("word break") << (DT_WORDBREAK | DT_EXPANDTABS);
  }
  void clipsToTheRectangle() {
    QFETCH(unsigned, format);
    const TRect rect{20, 5, 60, 30};
    const QImage image = Draw(kBlock + kBlock + kBlock + kBlock + kBlock + kBlock, rect, format);
    const QRect ink = BoundsOf(image, kInk);
    QVERIFY(!ink.isNull());
    QVERIFY2(
        rect.ToQRect().contains(ink),
        qPrintable(QStringLiteral("ink at %1,%2 %3x%4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
    QCOMPARE(ink.left(), 20);  // six blocks overflow the rectangle on the left too when centred
  }

  void emptyRectangleDrawsNothing() {
    QVERIFY(!HasColor(Draw(kBlock, {50, 0, 50, 40}, DT_SINGLELINE), kInk));
    QVERIFY(!HasColor(Draw(kBlock, {60, 0, 50, 40}, DT_SINGLELINE), kInk));
  }

  // "&&" draws one "&"; "&" underlines the next character; DT_NOPREFIX draws
  // the text as it stands.
  void ampersands() {
    const TRect rect{0, 0, 200, 40};
    QCOMPARE(Draw(QStringLiteral("A&&B"), rect, DT_SINGLELINE),
             Draw(QStringLiteral("A&B"), rect, DT_SINGLELINE | DT_NOPREFIX));
    QVERIFY(Draw(QStringLiteral("A&&B"), rect, DT_SINGLELINE | DT_NOPREFIX) !=
            Draw(QStringLiteral("A&B"), rect, DT_SINGLELINE | DT_NOPREFIX));

    const QImage marked = Draw(QStringLiteral("&AB"), rect, DT_SINGLELINE);
    const QImage plain = Draw(QStringLiteral("AB"), rect, DT_SINGLELINE | DT_NOPREFIX);
    const QFontMetrics metrics(CanvasFont(TestFont(19)));
    int below = 0;  // ink below the baseline, under the "A" only
    for (int y = metrics.ascent() + 1; y < 40; ++y) {
      for (int x = 0; x < 200; ++x) {
        const bool differs = marked.pixel(x, y) != plain.pixel(x, y);
        if (differs) {
          QVERIFY2(x < metrics.horizontalAdvance(QLatin1Char('A')) + 1, "underline beyond the A");
          ++below;
        }
      }
    }
    QVERIFY(below > 0);
    for (int y = 0; y <= metrics.ascent() - 2; ++y) {
      for (int x = 0; x < 200; ++x) QCOMPARE(marked.pixel(x, y), plain.pixel(x, y));
    }
  }

  void solidBrushFillsTheCells() {
    const QColor cell(0, 200, 0);
    const TRect rect{10, 0, 190, 40};
    const QImage opaque = Draw(QStringLiteral("ab"), rect, DT_SINGLELINE | DT_VCENTER, TextBrush::Filled(cell));
    const QImage clear = Draw(QStringLiteral("ab"), rect, DT_SINGLELINE | DT_VCENTER);
    const QFontMetrics metrics(CanvasFont(TestFont(19)));
    const QRect filled = BoundsOf(opaque, cell);
    QCOMPARE(filled.left(), 10);
    QCOMPARE(filled.right(), 10 + metrics.horizontalAdvance(QStringLiteral("ab")) - 1);
    QCOMPARE(filled.height(), metrics.height());
    QVERIFY(!HasColor(clear, cell));
  }

  // Characters measured one by one add up to the text: what the marquee's
  // rotation relies on.
  void widthsAddUp() {
    const QFontMetrics metrics(CanvasFont(TestFont(19)));
    const QString text = QStringLiteral("AVATAR fi ffl Wa Орвадел считает, To.");
    int sum = 0;
    for (QChar c : text) sum += metrics.horizontalAdvance(c);
    QCOMPARE(metrics.horizontalAdvance(text), sum);
  }

  void calcRectMeasuresAndKeepsTheOrigin() {
    const QFont font = TestFont(19);
    const QFontMetrics metrics(CanvasFont(font));
    QCOMPARE(CalcTextRect(font, QStringLiteral("abc"), {5, 7, 6, 8}, DT_EXPANDTABS),
             (TRect{5, 7, 5 + metrics.horizontalAdvance(QStringLiteral("abc")), 7 + metrics.height()}));
    const TRect blank = CalcTextRect(font, QString(), {0, 0, 0, 0}, 0);
    QCOMPARE(blank.Width(), metrics.horizontalAdvance(QLatin1Char(' ')));
    QCOMPARE(blank.Height(), metrics.height());
    const TRect wrapped = CalcTextRect(font, QStringLiteral("one two three four"), {0, 0, 60, 0}, DT_WORDBREAK);
    QVERIFY(wrapped.Width() <= 60);
    QVERIFY(wrapped.Height() >= 2 * metrics.height());
  }
};

QTEST_MAIN(TextDrawTest)
#include "TextDrawTest.moc"
