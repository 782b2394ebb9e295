// The menu bar's overflow arrow, made only when it is first drawn: nothing
// of it is made while the menu bar is built, and when the menus do not fit
// the arrow shown is the one the same menu bar shows under the plain style,
// pixel for pixel, at each size and device pixel ratio it is drawn at.
#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

#include "platform/DeferredIcon.h"
#include "platform/Hints.h"

using namespace orvadel::platform;

namespace {

// The application's style as it would be without the deferred arrow: the
// same base style, made afresh.
QStyle& PlainStyle() {
  static QStyle* const plain = [] {
    auto* style = dynamic_cast<QProxyStyle*>(QApplication::style());
    return QStyleFactory::create(style ? style->baseStyle()->name() : QString());
  }();
  return *plain;
}

// A menu bar too narrow for its menus, shown, with its overflow button.
struct NarrowMenuBar {
  explicit NarrowMenuBar(QStyle* style = nullptr) {
    if (style) bar.setStyle(style);
    for (int i = 0; i < 12; ++i) bar.addMenu(QStringLiteral("Меню %1").arg(i));
    bar.resize(120, bar.sizeHint().height());
    bar.show();
  }
  QToolButton* Overflow() {
    if (!QTest::qWaitForWindowExposed(&bar)) return nullptr;
    auto* button = bar.findChild<QToolButton*>();
    return button && QTest::qWaitFor([button] { return button->isVisible(); }) ? button : nullptr;
  }
  QMenuBar bar;
};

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
    // Each arrow made afresh: an icon may answer differently once it has
    // been asked for a pixmap (Qt 6.8 keeps the pixmaps it scaled).
    const auto arrow = [] { return PlainStyle().standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton); };
    const QIcon deferred = DeferredIcon([&] {
      ++made;
      return arrow();
    });
    QVERIFY(!deferred.isNull());
    const QIcon copy = deferred;
    QCOMPARE(made, 0);
    QCOMPARE(copy.availableSizes(), arrow().availableSizes());
    QCOMPARE(made, 1);
    QCOMPARE(deferred.pixmap(16).toImage(), arrow().pixmap(16).toImage());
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
    NarrowMenuBar ours;
    NarrowMenuBar plain(&PlainStyle());
    QToolButton* const shown_button = ours.Overflow();
    QToolButton* const plain_button = plain.Overflow();
    QVERIFY(shown_button && plain_button);

    const QIcon shown = shown_button->icon();
    const QIcon own = plain_button->icon();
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
