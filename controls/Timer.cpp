// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "controls/Timer.h"

#include <QTimerEvent>
#include <utility>

#include "platform/Guard.h"

namespace orvadel::controls {

// Keeps at most one Qt timer in step with the settings: the setters store a value and call
// UpdateTimer, which kills the old timer and starts another if ticks are due.
TTimer::TTimer(QObject* owner) : QObject(owner) {}

TTimer::~TTimer() {
  if (timer_id_ != 0) killTimer(timer_id_);
}

void TTimer::setEnabled(bool enabled) {
  // An unchanged value returns early, so the interval already under way is not started again.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  UpdateTimer();
}

void TTimer::setInterval(int milliseconds) {
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  UpdateTimer();
}

void TTimer::setOnTimer(std::function<void()> handler) {
  // Handlers cannot be compared, so even setting the same one restarts the interval.
  on_timer_ = std::move(handler);
  UpdateTimer();
}

void TTimer::setParked(bool parked) {
  if (parked == parked_) return;
  parked_ = parked;
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  if (timer_id_ != 0) {
    killTimer(timer_id_);
    timer_id_ = 0;
  }
  if (Ticking() && !parked_) {
    timer_id_ = startTimer(interval_);
    if (timer_id_ == 0) throw EOutOfResources(kNoTimersMessage);
  }
}

void TTimer::timerEvent(QTimerEvent* event) {
  if (event->timerId() != timer_id_) return;
  platform::Guard([this] {
    if (on_timer_) on_timer_();
  });
}

}  // namespace orvadel::controls
