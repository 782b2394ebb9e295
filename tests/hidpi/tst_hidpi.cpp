// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The windows on a high-DPI screen (QT_SCALE_FACTOR set for this program):
// the layout stays the same in logical pixels, text that fits at 1x fits at
// every scale, and the custom controls draw at the device's resolution
// instead of being blown up from a 1x picture.
//
// The program also runs as its own measuring helper ("--measure"): it then
// prints the windows' geometries and text widths at whatever scale it was
// started with, so that one test can compare several scales.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QtMath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/Orvadel.h"
#include "controls/DrLabel.h"
#include "controls/Marquee.h"
#include "platform/Colors.h"
#include "ui_Orvadel.h"
#include "windows/Errorfm.h"
#include "windows/prabout.h"

namespace {

// The windows measured; another window is covered by one more row.
struct WindowCase {
  const char* tag;
  std::function<QWidget*(orvadel::TForm1&)> open;
};

const std::vector<WindowCase>& Windows() {
  static const std::vector<WindowCase> windows = {
      {"main", [](orvadel::TForm1& main) -> QWidget* { return &main; }},
      {"error",
       [](orvadel::TForm1& main) -> QWidget* {
         main.ShowErrorWindow(orvadel::ErrorCode::kCtg);
         return main.ErrorWindow();
       }},
  };
  return windows;
}

// One control as laid out: its geometry in logical pixels and, for controls
// that show a line of text, how wide the text is and how wide its room.
struct Measured {
  QRect geometry;
  int text_width = -1;
  int room = -1;
  bool Fits() const { return text_width <= room; }
};

using Layout = std::map<QString, Measured>;  // "window/control" -> measure

QString Plain(QString text) {
  return text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove('&').replace('\x01', '&');
}

Layout MeasureWindow(const QString& tag, QWidget* window) {
  Layout layout;
  layout[tag + "/"] = {QRect(QPoint(0, 0), window->size())};
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (widget->objectName().isEmpty() || widget->objectName().startsWith("qt_")) continue;
    Measured measured{widget->geometry()};
    const QFontMetrics metrics(widget->font());
    if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
      measured.text_width = metrics.horizontalAdvance(label->text());
      measured.room = label->contentsRect().width();
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !button->text().isEmpty()) {
      measured.text_width = metrics.horizontalAdvance(Plain(button->text()));
      measured.room = button->width();
    }
    layout[tag + "/" + widget->objectName()] = measured;
  }
  return layout;
}

// Opens every window of the table and measures it.
Layout MeasureAll(orvadel::TForm1& main) {
  Layout all;
  for (const WindowCase& row : Windows()) {
    QWidget* window = row.open(main);
    window->show();
    // A window that never shows has no layout to compare: an empty measure.
    if (!QTest::qWaitForWindowExposed(window)) return {};
    all.merge(MeasureWindow(QString::fromLatin1(row.tag), window));
    if (window != &main) {
      window->hide();
      main.setEnabled(true);
    }
  }
  return all;
}

int RunMeasure() {
  auto form = orvadel::CreateMainForm();
  form->show();
  if (!QTest::qWaitForWindowExposed(form.get())) return 1;
  const Layout layout = MeasureAll(*form);
  if (layout.empty()) return 1;
  QTextStream out(stdout);
  for (const auto& [name, m] : layout) {
    out << name << ' ' << m.geometry.x() << ' ' << m.geometry.y() << ' ' << m.geometry.width() << ' '
        << m.geometry.height() << ' ' << m.text_width << ' ' << m.room << '\n';
  }
  return 0;
}

// The About window's picture as it is on a screen at the helper's scale,
// one pixel per device pixel, written to the file.
int RunAboutPicture(const QString& file) {
  auto form = orvadel::CreateMainForm();
  form->show();
  if (!QTest::qWaitForWindowExposed(form.get())) return 1;
  form->N2Click();
  QWidget* about = form->AboutWindow();
  auto* image = about ? about->findChild<QLabel*>("Image1") : nullptr;
  if (!image || !QTest::qWaitForWindowExposed(about)) return 1;
  return image->grab(QRect(0, 0, 32, 32)).toImage().save(file, "PNG") ? 0 : 1;
}

// The output of a helper started at this scale.
QByteArray HelperAt(const QString& scale, const QStringList& arguments) {
  QProcess helper;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_SCALE_FACTOR", scale);
  helper.setProcessEnvironment(env);
  helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  helper.start(QCoreApplication::applicationFilePath(), arguments);
  if (!helper.waitForFinished(60000) || helper.exitCode() != 0) return {};
  return helper.readAllStandardOutput();
}

// The layout as a helper started at this scale measures it.
Layout LayoutAt(const QString& scale) {
  Layout layout;
  QTextStream in(HelperAt(scale, {"--measure"}));
  while (!in.atEnd()) {
    QString name;
    int x, y, w, h, text_width, room;
    in >> name >> x >> y >> w >> h >> text_width >> room;
    if (!name.isEmpty()) layout[name] = {QRect(x, y, w, h), text_width, room};
  }
  return layout;
}

// The share of 2x2 pixel blocks, among those touched by ink, whose four
// pixels are not all alike. A picture drawn at 1x and blown up to 2x has
// none (each of its pixels became one such block); text drawn at 2x has
// edges that run through blocks.
double SplitBlockShare(const QImage& image, QRgb background) {
  int inked = 0;
  int split = 0;
  for (int y = 0; y + 1 < image.height(); y += 2) {
    for (int x = 0; x + 1 < image.width(); x += 2) {
      const QRgb p[4] = {image.pixel(x, y), image.pixel(x + 1, y), image.pixel(x, y + 1), image.pixel(x + 1, y + 1)};
      if (p[0] == background && p[1] == background && p[2] == background && p[3] == background) continue;
      ++inked;
      if (p[0] != p[1] || p[0] != p[2] || p[0] != p[3]) ++split;
    }
  }
  return inked ? double(split) / inked : 0.0;
}

}  // namespace

class HiDpiTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();

  void layoutIsTheSameAtEveryScale_data();
  void layoutIsTheSameAtEveryScale();
  void marqueeFrameHasDevicePixels();
  void raisedLabelDrawsAtDeviceResolution();
  void aboutPictureHasDevicePixels_data();
  void aboutPictureHasDevicePixels();

 private:
  std::unique_ptr<orvadel::TForm1> form_;
  qreal ratio_ = 1;
};

void HiDpiTest::initTestCase() {
  form_ = orvadel::CreateMainForm();
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  ratio_ = form_->devicePixelRatioF();
  qInfo("device pixel ratio %.2f", ratio_);
  QVERIFY2(ratio_ > 1.01, "run with QT_SCALE_FACTOR above 1");
}

void HiDpiTest::cleanupTestCase() { form_.reset(); }

// clang-format off
void HiDpiTest::layoutIsTheSameAtEveryScale_data() {
  QTest::addColumn<QString>("scale");
  for (const char* scale : {"1.5", "2"}) QTest::newRow(scale) << QString::fromLatin1(scale);
}
// clang-format on

void HiDpiTest::layoutIsTheSameAtEveryScale() {
  QFETCH(QString, scale);
  const Layout reference = LayoutAt("1");
  const Layout scaled = LayoutAt(scale);
  QVERIFY(reference.size() > 30);
  QCOMPARE(scaled.size(), reference.size());
  int widest_change = 0;
  for (const auto& [name, at1] : reference) {
    const auto found = scaled.find(name);
    QVERIFY2(found != scaled.end(), qPrintable(name));
    const Measured& at = found->second;
    QVERIFY2(at.geometry == at1.geometry, qPrintable(QString("%1 at %2,%3 %4x%5 instead of %6,%7 %8x%9")
                                                         .arg(name)
                                                         .arg(at.geometry.x())
                                                         .arg(at.geometry.y())
                                                         .arg(at.geometry.width())
                                                         .arg(at.geometry.height())
                                                         .arg(at1.geometry.x())
                                                         .arg(at1.geometry.y())
                                                         .arg(at1.geometry.width())
                                                         .arg(at1.geometry.height())));
    if (at1.text_width < 0) continue;
    // Text that has room at 1x has room here; what is cut at 1x may be cut.
    QVERIFY2(!at1.Fits() || at.Fits(), qPrintable(QString("%1: text %2 px in %3 px (%4 px at 1x)")
                                                      .arg(name)
                                                      .arg(at.text_width)
                                                      .arg(at.room)
                                                      .arg(at1.text_width)));
    widest_change = std::max(widest_change, std::abs(at.text_width - at1.text_width));
  }
  qInfo("largest change of a text's width against 1x: %d px", widest_change);
}

// The marquee paints its frames with a pixel for every device pixel, so
// that their text has sharp edges.
void HiDpiTest::marqueeFrameHasDevicePixels() {
  QWidget window;
  window.resize(313, 25);
  auto* marquee = new orvadel::controls::TMarquee(&window);
  marquee->setGeometry(0, 0, 313, 25);
  marquee->setBorderStyle(orvadel::controls::TMarquee::bsNone);
  marquee->setColor(orvadel::platform::clWhite);
  marquee->setFontColor(orvadel::platform::clBlack);
  QFont font("Times New Roman");
  font.setBold(true);
  font.setPixelSize(19);
  marquee->setFont(font);
  marquee->setScrollDelay(1000000);  // no tick of its own during the test
  marquee->setScrollText(QStringLiteral("Бегущая строка проверяет резкость      "));
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  marquee->setActive(true);
  for (int i = 0; i < 60; ++i) marquee->TimerTick();  // text well inside the area
  const QPixmap frame = marquee->grab();
  QCOMPARE(frame.devicePixelRatio(), ratio_);
  QCOMPARE(frame.size(), QSize(qCeil(313 * ratio_), qCeil(25 * ratio_)));
  const QImage screen = frame.toImage().convertToFormat(QImage::Format_RGB32);
  const QRgb white = qRgb(255, 255, 255);
  int ink = 0;
  for (int y = 0; y < screen.height(); ++y) {
    for (int x = 0; x < screen.width(); ++x) ink += screen.pixel(x, y) != white;
  }
  QVERIFY2(ink > 200, "the frame carries no text");
  const double share = SplitBlockShare(screen, white);
  qInfo("marquee: %.0f %% of inked 2x2 blocks split", share * 100);
  QVERIFY2(share > 0.3, qPrintable(QString::number(share)));
}

// The raised label's shadow moves by Deep logical pixels, i.e. by Deep times
// the ratio in device pixels, and its text is drawn at device resolution.
void HiDpiTest::raisedLabelDrawsAtDeviceResolution() {
  QWidget window;
  window.resize(300, 40);
  auto* label = new orvadel::controls::TDRLabel(&window);
  QFont font("Times New Roman");
  font.setBold(true);
  label->setFont(font);
  label->setFontPixelSize(19);
  label->setColor(orvadel::platform::clWhite);
  label->setFontColor(orvadel::platform::clBlack);
  label->setShadowColor(0x0000FF);  // pure red, told apart from the text
  label->setText(QStringLiteral("Возможные трудности"));
  label->Loaded();
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  const QImage picture = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QCOMPARE(picture.size(), (label->size() * ratio_));
  const QRgb white = qRgb(255, 255, 255);
  const double share = SplitBlockShare(picture, white);
  qInfo("raised label: %.0f %% of inked 2x2 blocks split", share * 100);
  QVERIFY2(share > 0.3, qPrintable(QString::number(share)));
  // The first column of pure black text and of pure red shadow.
  auto first_column = [&](QRgb colour) {
    for (int x = 0; x < picture.width(); ++x) {
      for (int y = 0; y < picture.height(); ++y) {
        if (picture.pixel(x, y) == colour) return x;
      }
    }
    return -1;
  };
  const int text = first_column(qRgb(0, 0, 0));
  const int shadow = first_column(qRgb(255, 0, 0));
  QVERIFY(text >= 0 && shadow >= 0);
  QCOMPARE(shadow - text, qRound(label->Deep() * ratio_));
}

// The About window's picture has a pixel for every device pixel, all in
// its 16 colours: the drawing made for that scale (by the picture's
// generator, resources/make_prabout_image.py), not the 1x one blown up. At
// scales between the drawn ones, the next larger drawing stands in.
// clang-format off
void HiDpiTest::aboutPictureHasDevicePixels_data() {
  QTest::addColumn<QString>("scale");
  QTest::addColumn<QString>("drawing");
  QTest::newRow("1") << "1" << "prabout_image.xpm";
  QTest::newRow("1.5") << "1.5" << "prabout_image_150.xpm";
  QTest::newRow("2") << "2" << "prabout_image_200.xpm";
  QTest::newRow("3") << "3" << "prabout_image_300.xpm";
  QTest::newRow("1.4") << "1.4" << "prabout_image_150.xpm";
}
// clang-format on

void HiDpiTest::aboutPictureHasDevicePixels() {
  QFETCH(QString, scale);
  QFETCH(QString, drawing);
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString file = dir.filePath("about.png");
  HelperAt(scale, {"--about-picture", file});
  const QImage shown = QImage(file).convertToFormat(QImage::Format_RGB32);
  QImage drawn = QImage(QStringLiteral(ORVADEL_RESOURCES_DIR "/") + drawing).convertToFormat(QImage::Format_RGB32);
  QVERIFY2(!shown.isNull() && !drawn.isNull(), qPrintable(file));
  const int pixels = qRound(32 * scale.toDouble());
  QCOMPARE(shown.size(), QSize(pixels, pixels));
  if (drawn.width() != pixels) drawn = drawn.scaled(pixels, pixels);  // a stand-in, without resampling
  QSet<QRgb> palette;
  const QImage one =
      QImage(QStringLiteral(ORVADEL_RESOURCES_DIR "/prabout_image.xpm")).convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < one.height(); ++y) {
    for (int x = 0; x < one.width(); ++x) palette.insert(one.pixel(x, y));
  }
  int foreign = 0;
  int differing = 0;
  for (int y = 0; y < pixels; ++y) {
    for (int x = 0; x < pixels; ++x) {
      foreign += !palette.contains(shown.pixel(x, y));
      differing += shown.pixel(x, y) != drawn.pixel(x, y);
    }
  }
  QVERIFY2(foreign == 0, qPrintable(QString("%1 pixels in no colour of the picture (resampled)").arg(foreign)));
  QVERIFY2(differing == 0, qPrintable(QString("%1 pixels differ from %2").arg(differing).arg(drawing)));
}

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc == 2 && qstrcmp(argv[1], "--measure") == 0) return RunMeasure();
  if (argc == 3 && qstrcmp(argv[1], "--about-picture") == 0) return RunAboutPicture(QString::fromLocal8Bit(argv[2]));
  HiDpiTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "tst_hidpi.moc"
