// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/Hints.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <limits>

#include "platform/Guard.h"

namespace orvadel::platform {
namespace {

// Qt wakes the next tooltip after a fixed 20 ms when one is already showing;
// the rest of the short pause is waited here.
constexpr int kQtShortWakeUp = 20;

// A hint stays until it is no longer wanted: for as long as Qt can time.
constexpr int kHintForever = std::numeric_limits<int>::max();

// The widget the pointer rests on, at `pos` in the hint owner's coordinates:
// the owner itself, or the innermost widget inside it, which has no hint of
// its own and passed the request on. Each widget counts as a control of its
// own, the inner parts Qt builds a memo from included.
QWidget* ControlAt(QWidget& owner, const QPoint& pos) {
  QWidget* control = owner.childAt(pos);
  return control ? control : &owner;
}

// The widget whose hint a control shows: itself or the nearest parent in
// its window with a hint, as a hint request travels.
QWidget* HintOwner(QWidget* control) {
  for (QWidget* w = control; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
    if (!w->toolTip().isEmpty()) return w;
  }
  return nullptr;
}

bool FocusFromKeyboard(Qt::FocusReason reason) {
  return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

// QToolTip::hideText() lets a tip linger for another 300 ms; a hint that
// gives way to the next one goes at once. The next showText() makes a new
// tip window.
void HideTipAtOnce() {
  if (QWidget* tip = ShownHint()) tip->hide();
}

class HintController : public QObject {
 public:
  explicit HintController(QObject* parent) : QObject(parent) {
    pending_.setSingleShot(true);
    ConnectGuarded(&pending_, &QTimer::timeout, this, &HintController::ShowPending);
    focus_pending_.setSingleShot(true);
    ConnectGuarded(&focus_pending_, &QTimer::timeout, this, &HintController::ShowFocusPending);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    bool handled = false;
    switch (event->type()) {
      case QEvent::ToolTip:
        Guard([&] { handled = HandleToolTip(watched, static_cast<QHelpEvent*>(event)); });
        break;
      case QEvent::FocusIn:
        Guard([&] { FocusIn(watched, static_cast<QFocusEvent*>(event)->reason()); });
        break;
      case QEvent::FocusOut:
        if (watched == focus_for_ || watched == focus_pending_for_) Guard([&] { FocusLeft(); });
        break;
      case QEvent::KeyPress:
        // Escape takes the hint away, and only that.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && ShownHint() && shown_for_) {
          Guard([&] { Dismiss(); });
          handled = true;
        }
        break;
      case QEvent::MouseMove:
      case QEvent::Leave:
        if (kind_ == Kind::kPointer && shown_for_) Guard([&] { PointerMoved(); });
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::WindowDeactivate:
        if (shown_for_ && ShownHint()) Guard([&] { Dismiss(); });
        break;
      default:
        break;
    }
    return handled;
  }

 private:
  enum class Kind { kNone, kPointer, kFocus };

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
    if (kind_ == Kind::kPointer && shown_for_ == control && ShownHint()) return true;
    const bool moving_between_hints =
        since_shown_.isValid() && since_shown_.elapsed() < kHintHidePause && shown_for_ != control;
    if (moving_between_hints) {
      HideTipAtOnce();
      Expect(*owner, *control, kHintShortPause - kQtShortWakeUp);
      return true;
    }
    Show(*owner, *control, event->globalPos(), Kind::kPointer);
    return true;
  }

  void Expect(QWidget& owner, QWidget& control, int pause) {
    pending_owner_ = &owner;
    pending_for_ = &control;
    pending_.start(pause);
  }

  void ShowPending() {
    QWidget* owner = pending_owner_;
    QWidget* control = pending_for_;
    if (!owner || !control || !control->isVisible() || owner->toolTip().isEmpty()) return;
    const QPoint pointer = QCursor::pos();
    if (!control->rect().contains(control->mapFromGlobal(pointer))) return;
    Show(*owner, *control, pointer, Kind::kPointer);
  }

  // Where the pointer keeps a hint it brought: over the control, over the
  // hint, and across the gap between the two.
  bool PointerKeeps(const QPoint& pointer) const {
    QWidget* tip = ShownHint();
    if (!tip || !shown_for_) return false;
    const QRect control(shown_for_->mapToGlobal(QPoint(0, 0)), shown_for_->size());
    return control.united(tip->frameGeometry()).contains(pointer);
  }

  // The hint goes when the pointer leaves it and its control; resting on
  // another control with a hint brings that one after the short pause.
  void PointerMoved() {
    const QPoint pointer = QCursor::pos();
    if (PointerKeeps(pointer)) return;
    Hide();
    QWidget* under = QApplication::widgetAt(pointer);
    QWidget* owner = under ? HintOwner(under) : nullptr;
    if (!owner || QGuiApplication::applicationState() != Qt::ApplicationActive) return;
    Expect(*owner, *ControlAt(*owner, owner->mapFromGlobal(pointer)), kHintShortPause);
  }

  // A control reached by the keyboard shows its hint after the same pause
  // as one the pointer rests on, just below the control.
  void FocusIn(QObject* watched, Qt::FocusReason reason) {
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control || !control->isWidgetType() || control->isWindow()) return;
    if (kind_ == Kind::kFocus && shown_for_ != control) Hide();
    focus_pending_.stop();
    if (!FocusFromKeyboard(reason) || !HintOwner(control)) return;
    focus_pending_for_ = control;
    focus_pending_.start(kHintPause);
  }

  void ShowFocusPending() {
    QWidget* control = focus_pending_for_;
    if (!control || !control->hasFocus() || !control->isVisible()) return;
    if (QGuiApplication::applicationState() != Qt::ApplicationActive) return;
    QWidget* owner = HintOwner(control);
    if (!owner) return;
    const QPoint below = control->mapToGlobal(QPoint(0, control->height()));
    Show(*owner, *control, below, Kind::kFocus);
    focus_for_ = control;
    // QToolTip puts a tip some way below and right of the point it is
    // given, by how far depends on Qt's version: this one goes just below
    // the control, or just above it where the screen ends.
    QWidget* tip = ShownHint();
    if (!tip) return;
    QPoint at = below;
    if (const QScreen* screen = control->screen()) {
      const QRect area = screen->availableGeometry();
      if (at.y() + tip->height() > area.bottom() + 1) at.setY(control->mapToGlobal(QPoint(0, 0)).y() - tip->height());
      at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - tip->width())));
    }
    tip->move(at);
  }

  void FocusLeft() {
    focus_pending_.stop();
    focus_pending_for_ = nullptr;
    if (kind_ == Kind::kFocus) Hide();
  }

  // Escape, a click, the wheel, or another window: the hint goes, and the
  // pause before a next one starts again.
  void Dismiss() {
    Hide();
    pending_.stop();
    focus_pending_.stop();
  }

  void Hide() {
    HideTipAtOnce();
    kind_ = Kind::kNone;
    shown_for_ = nullptr;
    focus_for_ = nullptr;
  }

  // The tip belongs to the control; it stays until the hint is no longer
  // wanted, which this controller alone decides: QToolTip's own watch of the
  // whole application, which takes a tip away whenever the pointer leaves
  // any widget or the focus moves, is taken off each new tip.
  void Show(QWidget& owner, QWidget& control, const QPoint& at, Kind kind) {
    pending_.stop();
    QToolTip::showText(at, ShortHint(owner.toolTip()), &control, QRect(), kHintForever);
    if (QWidget* tip = ShownHint()) qApp->removeEventFilter(tip);
    kind_ = kind;
    shown_for_ = &control;
    since_shown_.start();
  }

  QTimer pending_;
  QPointer<QWidget> pending_owner_;
  QPointer<QWidget> pending_for_;
  QTimer focus_pending_;
  QPointer<QWidget> focus_pending_for_;
  QPointer<QWidget> focus_for_;
  QPointer<QWidget> shown_for_;
  Kind kind_ = Kind::kNone;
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
