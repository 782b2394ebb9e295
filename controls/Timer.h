// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The timer the controls own: an interval in milliseconds, an enabled flag
// and a tick handler. It fires only while it is enabled, its interval is
// positive and a handler is set; a zero interval never fires (a zero-interval
// QTimer would fire on every pass of the event loop). Each tick runs through
// the failure guard, so a failure raised by the handler is shown and the
// timer goes on.
//
// A timer can be parked: it stays enabled and keeps its interval, but no
// system timer runs, so nothing wakes the process; the ticks it misses are
// gone.
#pragma once

#include <QObject>
#include <functional>

#include "core/Types.h"

namespace orvadel::controls {

// Raised when the system refuses a timer.
class EOutOfResources : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EOutOfResources"; }
};

inline constexpr const char* kNoTimersMessage = "Not enough timers available";

class TTimer final : public QObject {
 public:
  explicit TTimer(QObject* owner = nullptr);
  ~TTimer() override;

  bool Enabled() const noexcept { return enabled_; }
  int Interval() const noexcept { return interval_; }
  // True while the system timer is set, i.e. ticks will arrive.
  bool IsRunning() const noexcept { return timer_id_ != 0; }
  // Enabled, with an interval and a handler: it ticks, or would if parked.
  bool Ticking() const noexcept { return enabled_ && interval_ > 0 && on_timer_; }
  bool Parked() const noexcept { return parked_; }

  // Each of these re-creates the system timer; EOutOfResources when refused.
  void setEnabled(bool enabled);
  void setInterval(int milliseconds);
  void setOnTimer(std::function<void()> handler);
  void setParked(bool parked);

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  void UpdateTimer();

  bool enabled_ = true;
  bool parked_ = false;
  int interval_ = 1000;
  int timer_id_ = 0;
  std::function<void()> on_timer_;
};

}  // namespace orvadel::controls
