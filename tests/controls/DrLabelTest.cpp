// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTest>
#include <memory>

#include "controls/DrLabel.h"
#include "platform/TextDraw.h"
#include "tests/controls/ControlChecks.h"
#include "tests/controls/PixelProbe.h"

using namespace orvadel::controls;
using namespace orvadel::controls::test;
namespace platform = orvadel::platform;

namespace {

// All seven colours differ from one another, and only kShadow is clearly redder than it is green
// and blue. ShadowOf depends on that, so a new colour here must not lean towards red.
const QColor kPaper(255, 255, 255);
const QColor kInk(0, 0, 0);
const QColor kShadow(255, 0, 0);
const QColor kLight(0, 255, 0);    // clBtnHighlight
const QColor kDark(0, 0, 255);     // clBtnShadow
const QColor kFrame(255, 0, 255);  // clWindowFrame
const QColor kGray(128, 128, 0);   // clGrayText

// A TColor holds red in its lowest byte, so 0x0000FF is red and draws as kShadow, not as kDark.
constexpr platform::TColor kRed = 0x0000FF;
constexpr platform::TColor kGrey = 0x808080;

// A fixed-size label on white with a black font, a red shadow and a palette
// in which every system colour it uses is told apart.
std::unique_ptr<TDRLabel> MakeLabel(const QString& caption, QSize size = QSize(40, 30)) {
  auto label = std::make_unique<TDRLabel>();
  QPalette palette = label->palette();
  // The three groups get the same border colours, so a border pixel means the same whether the
  // label is enabled or not and whether its window is active or not.
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Light, kLight);
    palette.setColor(group, QPalette::Dark, kDark);
    palette.setColor(group, QPalette::Shadow, kFrame);
  }
  // Only the Disabled group's Text becomes kGray, so finding kGray in a picture shows that the
  // label took clGrayText from that group.
  palette.setColor(QPalette::Disabled, QPalette::Text, kGray);
  label->setPalette(palette);
  // AutoSize goes off before the text is set, so the size given at the end stays and the pixel
  // positions in the tests hold.
  label->setAutoSize(false);
  label->setFont(TestFont(19));
  label->setColor(platform::clWhite);
  label->setFontColor(platform::clBlack);
  label->setShadowColor(kRed);
  label->setText(caption);
  label->resize(size);
  return label;
}

// Every pixel touched by the text, and every pixel the red shadow tints
// (the glyph's soft edges mix the colours, so exact red is not enough).
QRect InkOf(const QImage& image) {
  // A default QRect is null, and uniting it with a pixel gives just that pixel. A picture of plain
  // paper therefore returns a null rectangle. A border counts as ink too, so this measures text
  // only on labels without one.
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != kPaper.rgb()) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

QRect ShadowOf(const QImage& image) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c(image.pixel(x, y));
      // Red must lead both other channels by more than 40. A half-tinted edge on white, about
      // (255, 128, 128), passes, and so does a dark one on black, about (128, 0, 0). The frame's
      // magenta fails on blue, and the olive of kGray fails on green.
      if (c.red() > c.green() + 40 && c.red() > c.blue() + 40) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

// A window whose palette tells the Active group from the Disabled one, with
// a label in the system colours of a new one: clWindowText on clBtnFace, a
// clBtnHighlight shadow.
struct LabelWindow {
  static inline const QColor kActiveInk{0, 0, 160};
  static inline const QColor kActiveLight{255, 0, 0};  // what ShadowOf finds
  static inline const QColor kActiveFace{230, 230, 230};
  // In the order WindowText, Light, Window. None of the three passes ShadowOf, so a shadow drawn
  // in the disabled Light colour would count as no shadow at all.
  static inline const QList<QColor> kDisabledGroup{{160, 160, 160}, {255, 255, 0}, {200, 255, 200}};

  QWidget window;
  // Owned by the window as its Qt child, so it is deleted together with it.
  TDRLabel* label = nullptr;

  LabelWindow() {
    SetGroupColours(window, {{QPalette::WindowText, kActiveInk, kDisabledGroup[0]},
                             {QPalette::Light, kActiveLight, kDisabledGroup[1]},
                             {QPalette::Window, kActiveFace, kDisabledGroup[2]}});
    QPalette palette = window.palette();
    // Set apart from the three roles above because it is the one disabled colour the label is
    // expected to use.
    palette.setColor(QPalette::Disabled, QPalette::Text, kGray);
    window.setPalette(palette);
    window.resize(60, 40);
    // The label gets no palette or colours of its own: it inherits the window's palette, and its
    // default system colours are looked up there.
    label = new TDRLabel(&window);
    label->setAutoSize(false);
    label->setFont(TestFont(19));
    label->setText(kBlock);
    label->setGeometry(0, 0, 40, 30);
  }
};

}  // namespace

class DrLabelTest : public QObject {
  Q_OBJECT

 private slots:
  void constructionDefaults() {
    TDRLabel label;
    QCOMPARE(label.size(), QSize(66, 18));
    QCOMPARE(label.Deep(), 1);
    QCOMPARE(label.HiColor(), platform::clBlue);
    QCOMPARE(label.LoColor(), platform::clNavy);
    QCOMPARE(label.ShadowColor(), platform::clBtnHighlight);
    // This is the colour that blHiLo gives back when it stops, as blinkSequences checks.
    QCOMPARE(label.SavedFontColor(), platform::clWindowText);
    QCOMPARE(label.Border(), TDRLabel::boNone);
    QCOMPARE(label.Blink(), TDRLabel::blNone);
    QVERIFY(label.Ctl3D());
    QCOMPARE(label.Timer().Interval(), 300);
    QVERIFY(!label.Timer().Enabled());
  }

  // The shadow is the text moved Deep pixels right and down; Deep takes
  // only 1 and 2; without Ctl3D there is none.
  void shadowOffset_data() {
    QTest::addColumn<QList<int>>("deeps");
    QTest::addColumn<bool>("ctl3d");
    QTest::addColumn<int>("offset");
    QTest::newRow("default") << QList<int>{} << true << 1;
    QTest::newRow("2") << QList<int>{2} << true << 2;
    QTest::newRow("0 ignored") << QList<int>{0} << true << 1;
    // The refused 3 must leave the 2 in force, not fall back to the default of 1.
    QTest::newRow("3 ignored after 2") << QList<int>{2, 3} << true << 2;
    QTest::newRow("back to 1") << QList<int>{2, 1} << true << 1;
    QTest::newRow("no Ctl3D") << QList<int>{2} << false << 0;
  }
  void shadowOffset() {
    QFETCH(QList<int>, deeps);
    QFETCH(bool, ctl3d);
    QFETCH(int, offset);
    auto label = MakeLabel(kBlock);
    for (int deep : deeps) label->setDeep(deep);
    label->setCtl3D(ctl3d);
    const QImage image = RenderOf(*label);
    // The same label drawn again without its shadow gives the bounds of the text alone, against
    // which the shadow is measured.
    label->setCtl3D(false);
    const QRect text = InkOf(RenderOf(*label));
    // The text has to start in column 0, otherwise the check on the shadow's left edge below would
    // prove little.
    QCOMPARE(text.left(), 0);
    const QRect shadow = ShadowOf(image);
    if (offset == 0) {
      QVERIFY(shadow.isNull());
      return;
    }
    // The text is drawn over the shadow, so what stays visible is mainly the strip beyond its
    // right and bottom edges. With Deep 2, that strip ends two pixels past the text on both sides.
    QCOMPARE(shadow.right(), text.right() + offset);
    QCOMPARE(shadow.bottom(), text.bottom() + offset);
    // With Deep 2, a red pixel in column or row 0 or 1 would mean that the shadow had been moved
    // the wrong way or drawn larger than the text.
    QVERIFY(shadow.left() >= offset && shadow.top() >= offset);
  }

  // Sized to its text, the label cuts off the shadow's last Deep pixels. It
  // follows a new text however QLabel's setter is reached: through a
  // QLabel*, or a connection to &QLabel::setText.
  void autoSizeFitsTheTextOnly() {
    const QFontMetrics metrics(platform::CanvasFont(TestFont(19)));
    const auto width = [&metrics](const char* text) { return metrics.horizontalAdvance(QString::fromUtf8(text)); };
    QWidget window;
    window.resize(300, 60);
    auto* label = new TDRLabel(&window);
    label->setFont(TestFont(19));
    label->setText(QStringLiteral("Orvadel"));
    label->Loaded();
    QCOMPARE(label->size(), QSize(width("Orvadel"), metrics.height()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // QLabel::setText is not virtual, so this call cannot reach a setter of TDRLabel. The width is
    // polled because the label may only adjust once events are processed.
    QLabel* base = label;
    base->setText(QStringLiteral("Orvadel!"));
    QTRY_COMPARE(label->width(), width("Orvadel!"));

    QLineEdit source;
    QObject::connect(&source, &QLineEdit::textChanged, label, &QLabel::setText);
    source.setText(QStringLiteral("Orvadel, 2!"));
    QTRY_COMPARE(label->width(), width("Orvadel, 2!"));
    QCOMPARE(label->height(), metrics.height());
  }

  void bevelPixels_data() {
    QTest::addColumn<int>("border");
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::newRow("boSingle") << int(TDRLabel::boSingle) << kFrame << kFrame;
    QTest::newRow("boRaised") << int(TDRLabel::boRaised) << kLight << kDark;
    QTest::newRow("boLowered") << int(TDRLabel::boLowered) << kDark << kLight;
    QTest::newRow("boNone") << int(TDRLabel::boNone) << kPaper << kPaper;
  }
  void bevelPixels() {
    QFETCH(int, border);
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    // An empty caption keeps text and shadow out of the picture, so each pixel is either border or
    // paper.
    auto label = MakeLabel(QString(), QSize(66, 18));
    label->setBorder(static_cast<TDRLabel::TDRBorder>(border));
    const QImage image = RenderOf(*label);
    const int w = 66;
    const int h = 18;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // The border stops one pixel short of the right and bottom edges. For 66 by 18, the second
        // colour fills column 64 down to row 16 and row 16 across to column 64. The first fills
        // column 0 down to row 15 and row 0 across to column 63. The corners (64, 0) and (0, 16)
        // thus belong to the second colour, and column 65 and row 17 stay paper.
        QColor expected = kPaper;
        if (x == w - 2 && y <= h - 2)
          expected = second;
        else if (y == h - 2 && x <= w - 2)
          expected = second;
        else if (x == 0 && y <= h - 3)
          expected = first;
        else if (y == 0 && x <= w - 3)
          expected = first;
        if (image.pixel(x, y) != expected.rgb()) {
          QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, expected %4")
                               .arg(x)
                               .arg(y)
                               .arg(QColor(image.pixel(x, y)).name(), expected.name())));
        }
      }
    }
  }

  void disabledDrawsGrayTextOverTheShadow() {
    auto label = MakeLabel(kBlock);
    label->setCtl3D(false);
    // Measured while the label is enabled and has no shadow, as the reference for the disabled
    // picture.
    const QRect text = InkOf(RenderOf(*label));
    label->setCtl3D(true);
    label->setEnabled(false);
    const QImage image = RenderOf(*label);
    QVERIFY(!HasColor(image, kInk));
    QVERIFY(HasColor(image, kGray));
    // The grey text keeps its place at column 0, and the shadow still reaches one pixel further,
    // by the default Deep of 1.
    QCOMPARE(BoundsOf(image, kGray).left(), 0);
    QCOMPARE(ShadowOf(image).right(), text.right() + 1);
    QCOMPARE(ShadowOf(image).bottom(), text.bottom() + 1);
  }

  // A font colour equal to Color (compared as values) draws neither shadow
  // nor text; background and border stay.
  void fontColourEqualToBackgroundHidesTheText_data() {
    QTest::addColumn<bool>("enabled");
    QTest::newRow("enabled") << true;
    QTest::newRow("disabled") << false;
  }
  void fontColourEqualToBackgroundHidesTheText() {
    QFETCH(bool, enabled);
    auto label = MakeLabel(kBlock);
    label->setBorder(TDRLabel::boSingle);
    label->setFontColor(platform::clWhite);
    label->setEnabled(enabled);
    const QImage image = RenderOf(*label);
    QVERIFY(!HasColor(image, kShadow));
    QVERIFY(!HasColor(image, kGray));
    // On a label of 40 by 30 the frame's last column is 38 and its last row 28, hence 39 by 29.
    // The loop below covers everything inside it.
    QCOMPARE(BoundsOf(image, kFrame), QRect(0, 0, 39, 29));
    for (int y = 1; y < 28; ++y) {
      for (int x = 1; x < 38; ++x) QCOMPARE(image.pixel(x, y), kPaper.rgb());
    }
  }

  // A disabled window greys no label: an enabled one keeps its colours, a
  // disabled one draws only its text in clGrayText; shadow and background
  // keep the colours of an enabled window. Enabled is QWidget's setting:
  // Qt reports a change of it to the label only under an enabled window;
  // under a disabled one the next paint shows it.
  void keepsItsColoursUnderADisabledWindow_data() {
    QTest::addColumn<bool>("window");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QColor>("text");
    // The row names describe the label. The first column tells whether the window is enabled, so
    // the first two rows run under a disabled window.
    QTest::newRow("enabled") << false << true << LabelWindow::kActiveInk;
    QTest::newRow("disabled") << false << false << kGray;
    QTest::newRow("disabled, window enabled") << true << false << kGray;
  }
  void keepsItsColoursUnderADisabledWindow() {
    QFETCH(bool, window);
    QFETCH(bool, enabled);
    QFETCH(QColor, text);
    LabelWindow fixture;
    fixture.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    fixture.window.setEnabled(window);
    QCoreApplication::processEvents();
    QWidget* base = fixture.label;
    base->setEnabled(enabled);
    // Forced only under a disabled window, where the label hears nothing of its own change. In the
    // row with an enabled window there is no forced repaint, so the label has to redraw by itself.
    if (!window) fixture.window.repaint();
    QCoreApplication::processEvents();
    // Cut to the label, because the disabled window around it may well show its own greyed
    // background.
    const QImage screen = ScreenOf(fixture.window).copy(fixture.label->geometry());
    QVERIFY(HasColor(screen, text));
    QCOMPARE(BoundsOf(screen, text).left(), 0);
    QVERIFY(!ShadowOf(screen).isNull());
    // The label's bottom right corner, clear of the text, shows the background it painted.
    QCOMPARE(QColor(screen.pixel(39, 29)), LabelWindow::kActiveFace);
    for (const QColor& greyed : LabelWindow::kDisabledGroup) {
      QVERIFY2(!HasColor(screen, greyed), qPrintable(greyed.name()));
    }
  }

  void fontChangeStopsParentFont_data() { FontChangeRows(); }
  void fontChangeStopsParentFont() { CheckFontChangeStopsParentFont<TDRLabel>(); }

  void transparentLeavesTheParentVisible() {
    QWidget parent;
    parent.resize(60, 40);
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 0));
    parent.setPalette(palette);
    auto* label = new TDRLabel(&parent);
    label->setAutoSize(false);
    // White is set first, so a label that still filled its background would hide the green.
    label->setColor(platform::clWhite);
    label->setGeometry(0, 0, 60, 40);
    label->setTransparent(true);
    const QImage image = parent.grab().toImage();
    QCOMPARE(QColor(image.pixel(30, 35)), QColor(0, 128, 0));
    label->setTransparent(false);
    // The same pixel turning white shows that the label does cover that spot, so the green seen
    // before really came through it.
    QCOMPARE(QColor(parent.grab().toImage().pixel(30, 35)), QColor(255, 255, 255));
  }

  // Only the caption's first 255 characters are painted.
  void paintsAtMost255Characters() {
    // Adding three characters at a time goes from 252 to 255, so the text is cut back to 254,
    // which makes the block appended below character 255.
    QString base;
    while (base.size() < 254) base += QStringLiteral("ab ");
    base.truncate(254);
    auto full = MakeLabel(base + kBlock, QSize(700, 300));  // 255 characters
    auto longer = MakeLabel(base + kBlock + QString(45, QChar(0x2588)), QSize(700, 300));
    auto shorter = MakeLabel(base, QSize(700, 300));
    QCOMPARE(RenderOf(*longer), RenderOf(*full));
    // Guards the comparison above: if character 255 fell outside the picture or left no mark, the
    // long and the full caption would match without proving any limit.
    QVERIFY(RenderOf(*shorter) != RenderOf(*full));
  }

  void blinkSequences_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<uint>>("colours");  // after each tick
    QTest::addColumn<uint>("afterStop");
    // An odd number of ticks ends on the hidden colour, so the stop has to bring the black back.
    QTest::newRow("blBlink") << int(TDRLabel::blBlink) << QList<uint>{kGrey, 0, kGrey, 0, kGrey} << 0u;
    QTest::newRow("blHiLo") << int(TDRLabel::blHiLo)
                            << QList<uint>{platform::clBlue, platform::clNavy, platform::clBlue}
                            << uint(platform::clWindowText);
  }
  void blinkSequences() {
    QFETCH(int, mode);
    QFETCH(QList<uint>, colours);
    QFETCH(uint, afterStop);
    auto label = MakeLabel(kBlock);
    // The hidden phase of blBlink sets the font colour to the label's Color, so the grey expected
    // after the first tick is this one.
    label->setColor(kGrey);
    label->setFontColor(platform::clBlack);
    label->setBlink(static_cast<TDRLabel::TDRBlink>(mode));
    QVERIFY(label->Timer().IsRunning());
    // Nothing in this loop processes events, so the running timer adds no ticks of its own between
    // the calls.
    for (uint colour : colours) {
      label->BlinkTick();
      QCOMPARE(label->FontColor(), colour);
    }
    // blBlink stops in its hidden phase; blHiLo hands back the colour saved
    // when the label was built, not the black it had before.
    label->setBlink(TDRLabel::blNone);
    QCOMPARE(label->FontColor(), afterStop);
    QVERIFY(!label->Timer().IsRunning());
  }

  void hiddenBlinkPhaseDrawsNothing() {
    auto label = MakeLabel(kBlock);
    label->setColor(kGrey);
    label->setBlink(TDRLabel::blBlink);
    // The first tick makes the font colour equal to Color, the case in which neither text nor
    // shadow is drawn; the second tick restores the black.
    label->BlinkTick();
    QVERIFY(!HasColor(RenderOf(*label), kInk));
    label->BlinkTick();
    QVERIFY(HasColor(RenderOf(*label), kInk));
  }

  void blinkTimerTicks() {
    auto label = MakeLabel(kBlock);
    label->setBlinkInterval(5);
    label->setBlink(TDRLabel::blHiLo);
    // The macro runs the event loop while it waits, which lets the timer tick. The two colours
    // alternate, so one missed between two polls comes round again.
    QTRY_COMPARE(label->FontColor(), platform::clBlue);
    QTRY_COMPARE(label->FontColor(), platform::clNavy);
  }

  void zeroIntervalNeverBlinks() {
    auto label = MakeLabel(kBlock);
    label->setBlinkInterval(0);
    label->setBlink(TDRLabel::blBlink);
    QVERIFY(!label->Timer().IsRunning());
    // Long enough for a timer to show itself: an ordinary Qt timer with interval zero would fire
    // on every pass of the event loop, whereas here zero means off.
    QTest::qWait(30);
    QCOMPARE(label->FontColor(), platform::clBlack);
  }
};

QTEST_MAIN(DrLabelTest)
#include "DrLabelTest.moc"
