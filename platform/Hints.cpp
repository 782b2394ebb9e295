#include "platform/Hints.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

#include "platform/Guard.h"

namespace orvadel::platform {
namespace {

// Qt wakes the next tooltip after a fixed 20 ms when one is already showing;
// the rest of the short pause is waited here.
constexpr int kQtShortWakeUp = 20;

// The widget the pointer rests on, at `pos` in the hint owner's coordinates:
// the owner itself, or the innermost widget inside it, which has no hint of
// its own and passed the request on. Qt takes the tip away whenever the
// pointer leaves a widget, so each widget counts as a control of its own,
// the inner parts Qt builds a memo from included.
QWidget* ControlAt(QWidget& owner, const QPoint& pos) {
  QWidget* control = owner.childAt(pos);
  return control ? control : &owner;
}

// QToolTip::hideText() lets a tip linger for another 300 ms; a hint that
// gives way to the next one goes at once. The next showText() makes a new
// tip window.
void HideTipAtOnce() {
  if (QWidget* tip = ShownHint()) tip->hide();
}

// A hint is no target for the pointer: moved onto it, the pointer is over
// the control beneath, whose own hint then follows. (A Qt tip would take
// the pointer, hide, and leave the control without a hint until the pointer
// moves again.)
void LetPointerThrough() {
  QWidget* tip = ShownHint();
  if (!tip || !tip->windowHandle()) return;
  tip->windowHandle()->setFlag(Qt::WindowTransparentForInput, true);
}

class HintController : public QObject {
 public:
  explicit HintController(QObject* parent) : QObject(parent) {
    pending_.setSingleShot(true);
    ConnectGuarded(&pending_, &QTimer::timeout, this, &HintController::ShowPending);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return false;
    bool handled = false;
    Guard([&] { handled = HandleToolTip(watched, static_cast<QHelpEvent*>(event)); });
    return handled;
  }

 private:
  // `watched` is the control under the pointer or, when that has no hint,
  // one of its parents: the request travels up until a widget has one.
  bool HandleToolTip(QObject* watched, QHelpEvent* event) {
    auto* owner = qobject_cast<QWidget*>(watched);
    if (!owner || owner->toolTip().isEmpty()) return false;
    // Qt wakes the next hint after its short pause only when this request
    // is accepted, and the copy it hands on to a parent comes unaccepted:
    // accepted exactly when a hint shows or is on its way.
    if (QGuiApplication::applicationState() != Qt::ApplicationActive) {
      event->ignore();
      return true;
    }
    event->accept();

    // Hints change with the control under the pointer, not with the widget
    // whose text they show.
    QWidget* control = ControlAt(*owner, event->pos());
    const bool moving_between_hints =
        since_shown_.isValid() && since_shown_.elapsed() < kHintHidePause && shown_for_ != control;
    if (moving_between_hints) {
      HideTipAtOnce();
      pending_owner_ = owner;
      pending_for_ = control;
      pending_.start(kHintShortPause - kQtShortWakeUp);
      return true;
    }
    Show(*owner, *control, event->globalPos());
    return true;
  }

  void ShowPending() {
    QWidget* owner = pending_owner_;
    QWidget* control = pending_for_;
    if (!owner || !control || !control->isVisible() || owner->toolTip().isEmpty()) return;
    const QPoint pointer = QCursor::pos();
    if (!control->rect().contains(control->mapFromGlobal(pointer))) return;
    Show(*owner, *control, pointer);
  }

  // The tip belongs to the control: it goes when the pointer leaves it.
  void Show(QWidget& owner, QWidget& control, const QPoint& pointer) {
    pending_.stop();
    // QToolTip places the tip just below the given point.
    QToolTip::showText(pointer, ShortHint(owner.toolTip()), &control, control.rect(), kHintHidePause);
    LetPointerThrough();
    shown_for_ = &control;
    since_shown_.start();
  }

  QTimer pending_;
  QPointer<QWidget> pending_owner_;
  QPointer<QWidget> pending_for_;
  QPointer<QWidget> shown_for_;
  QElapsedTimer since_shown_;
};

}  // namespace

QWidget* ShownHint() {
  if (!QToolTip::isVisible()) return nullptr;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->windowType() == Qt::ToolTip && window->isVisible()) return window;
  }
  return nullptr;
}

QString ShortHint(const QString& hint) {
  const qsizetype bar = hint.indexOf(u'|');
  return bar < 0 ? hint : hint.left(bar);
}

void InstallHints(QApplication& application) {
  application.installEventFilter(new HintController(&application));
}

}  // namespace orvadel::platform
