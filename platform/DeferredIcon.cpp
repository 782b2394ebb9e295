#include "platform/DeferredIcon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>

#include <memory>
#include <optional>
#include <utility>

namespace orvadel::platform {
namespace {

struct Deferred {
  std::function<QIcon()> make;
  std::optional<QIcon> made;

  const QIcon& Icon() {
    if (!made) made = make();
    return *made;
  }
};

// Hands every question to the icon once it is made, an icon of pixmaps
// like the style's. An engine is asked in device pixels, so the made icon is
// asked at a ratio of 1 (QIcon's own functions would scale by the screen's
// ratio once more).
class DeferredIconEngine : public QIconEngine {
 public:
  explicit DeferredIconEngine(std::shared_ptr<Deferred> deferred) : deferred_(std::move(deferred)) {}

  // As an icon of pixmaps draws: its pixmap for the rectangle's device
  // pixels, stretched over the rectangle (QIcon::paint() would align it in
  // the rectangle a second time).
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const QPaintDevice* device = painter->device();
    const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return deferred_->Icon().pixmap(size, 1.0, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    return deferred_->Icon().pixmap(size, scale, mode, state);
#else
    // Before Qt 6.8 QIcon::pixmap() asks with the size already scaled to
    // device pixels; scaled back here, it rounds to the size asked for.
    return deferred_->Icon().pixmap(size / scale, scale, mode, state);
#endif
  }
  // The size of the pixmap it would give, as an engine's own answer is.
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return pixmap(size, mode, state).size();
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return deferred_->Icon().availableSizes(mode, state);
  }
  bool isNull() override { return deferred_->made && deferred_->made->isNull(); }
  QString key() const override { return QStringLiteral("OrvadelDeferredIcon"); }
  QIconEngine* clone() const override { return new DeferredIconEngine(deferred_); }

 private:
  std::shared_ptr<Deferred> deferred_;
};

}  // namespace

QIcon DeferredIcon(std::function<QIcon()> make) {
  return QIcon(new DeferredIconEngine(std::make_shared<Deferred>(Deferred{std::move(make), std::nullopt})));
}

}  // namespace orvadel::platform
