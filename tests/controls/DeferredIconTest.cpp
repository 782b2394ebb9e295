// The menu bar's overflow arrow, made only when it is first drawn: nothing
// of it is made while the menu bar is built, and when the menus do not fit
// the arrow shown is the style's own, pixel for pixel, at each size and
// device pixel ratio it is drawn at.
#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QTest>
#include <QToolButton>

#include "platform/DeferredIcon.h"
#include "platform/Hints.h"

using namespace orvadel::platform;

namespace {

QIcon BaseArrow() {
  auto* style = dynamic_cast<OrvadelStyle*>(QApplication::style());
  return style ? style->baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton) : QIcon();
}

QImage Painted(const QIcon& icon, QSize size, qreal ratio, QIcon::Mode mode) {
  QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  icon.paint(&painter, QRect(QPoint(0, 0), size), Qt::AlignCenter, mode);
  return image;
}

}  // namespace

class DeferredIconTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setStyle(new OrvadelStyle); }

  void madeOnceWhenFirstAsked() {
    int made = 0;
    const QIcon deferred = DeferredIcon([&] {
      ++made;
      return BaseArrow();
    });
    QVERIFY(!deferred.isNull());
    const QIcon copy = deferred;
    QCOMPARE(made, 0);
    QCOMPARE(copy.availableSizes(), BaseArrow().availableSizes());
    QCOMPARE(made, 1);
    QCOMPARE(deferred.pixmap(16).toImage(), BaseArrow().pixmap(16).toImage());
    QCOMPARE(made, 1);
  }

  void overflowArrowIsTheStylesOwn_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QIcon::Mode>("mode");
    // clang-format off
    QTest::newRow("16 px") << 16 << 1.0 << QIcon::Normal;
    QTest::newRow("16 px disabled") << 16 << 1.0 << QIcon::Disabled;
    QTest::newRow("24 px") << 24 << 1.0 << QIcon::Normal;
    QTest::newRow("16 px at 2x") << 16 << 2.0 << QIcon::Normal;
    QTest::newRow("12 px at 1.5x") << 12 << 1.5 << QIcon::Normal;
    // clang-format on
  }
  void overflowArrowIsTheStylesOwn() {
    QFETCH(int, size);
    QFETCH(qreal, ratio);
    QFETCH(QIcon::Mode, mode);
    QMenuBar bar;
    for (int i = 0; i < 12; ++i) bar.addMenu(QStringLiteral("Меню %1").arg(i));
    bar.resize(120, bar.sizeHint().height());
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    auto* overflow = bar.findChild<QToolButton*>();
    QVERIFY(overflow);
    QTRY_VERIFY(overflow->isVisible());

    const QIcon shown = overflow->icon();
    const QIcon own = BaseArrow();
    QVERIFY(!own.isNull());
    const QPixmap got = shown.pixmap(QSize(size, size), ratio, mode);
    const QPixmap expected = own.pixmap(QSize(size, size), ratio, mode);
    QCOMPARE(got.devicePixelRatio(), expected.devicePixelRatio());
    QCOMPARE(got.toImage(), expected.toImage());
    QCOMPARE(shown.actualSize(QSize(size, size), mode), own.actualSize(QSize(size, size), mode));
    QCOMPARE(shown.availableSizes(mode), own.availableSizes(mode));
    QCOMPARE(Painted(shown, QSize(size, size), ratio, mode), Painted(own, QSize(size, size), ratio, mode));
  }
};

QTEST_MAIN(DeferredIconTest)
#include "DeferredIconTest.moc"
