#include "Hints.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

#include "Guard.h"

namespace orvadel::platform {
namespace {

// Qt wakes the next tooltip after a fixed 20 ms when one is already showing;
// the rest of the short pause is waited here.
constexpr int kQtShortWakeUp = 20;

class HintController : public QObject {
 public:
  explicit HintController(QObject* parent) : QObject(parent) {
    pending_.setSingleShot(true);
    connect(&pending_, &QTimer::timeout, this, [this] { Guard([this] { ShowPending(); }); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return false;
    bool handled = false;
    Guard([&] { handled = HandleToolTip(watched, static_cast<QHelpEvent*>(event)); });
    return handled;
  }

 private:
  bool HandleToolTip(QObject* watched, QHelpEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // A widget without a hint lets the request travel on to its parent.
    if (!widget || widget->toolTip().isEmpty()) return false;
    if (QGuiApplication::applicationState() != Qt::ApplicationActive) return true;

    const bool moving_between_hints =
        since_shown_.isValid() && since_shown_.elapsed() < kHintHidePause && shown_for_ != widget;
    if (moving_between_hints) {
      QToolTip::hideText();
      pending_for_ = widget;
      pending_.start(kHintShortPause - kQtShortWakeUp);
      return true;
    }
    Show(widget, event->globalPos());
    return true;
  }

  void ShowPending() {
    QWidget* widget = pending_for_;
    if (!widget || !widget->isVisible()) return;
    const QPoint pointer = QCursor::pos();
    if (!widget->rect().contains(widget->mapFromGlobal(pointer))) return;
    Show(widget, pointer);
  }

  void Show(QWidget* widget, const QPoint& pointer) {
    pending_.stop();
    // QToolTip places the tip just below the given point.
    QToolTip::showText(pointer, ShortHint(widget->toolTip()), widget, widget->rect(), kHintHidePause);
    shown_for_ = widget;
    since_shown_.start();
  }

  QTimer pending_;
  QPointer<QWidget> pending_for_;
  QPointer<QWidget> shown_for_;
  QElapsedTimer since_shown_;
};

}  // namespace

QString ShortHint(const QString& hint) {
  const qsizetype bar = hint.indexOf(u'|');
  return bar < 0 ? hint : hint.left(bar);
}

OrvadelStyle::OrvadelStyle() = default;

int OrvadelStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
  switch (hint) {
    case SH_ToolTip_WakeUpDelay:
      return kHintPause;
    case SH_ToolTip_FallAsleepDelay:
      return kHintHidePause;
    // The spin field's arrow buttons repeat after 400 ms, then every 100 ms.
    case SH_SpinBox_ClickAutoRepeatThreshold:
      return 400;
    case SH_SpinBox_ClickAutoRepeatRate:
      return 100;
    default:
      return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
}

void InstallHints(QApplication& application) {
  QApplication::setStyle(new OrvadelStyle);
  application.installEventFilter(new HintController(&application));
}

}  // namespace orvadel::platform
