// The timer the controls own: an interval in milliseconds, an enabled flag
// and a tick handler. It fires only while it is enabled, its interval is
// positive and a handler is set; a zero interval never fires (a zero-interval
// QTimer would fire on every pass of the event loop). Each tick runs through
// the failure guard, so a failure raised by the handler is shown and the
// timer goes on.
//
// A timer can be parked: it stays enabled and keeps its interval, but no
// system timer runs, so nothing wakes the process. Its owner then asks how
// many ticks fell due meanwhile (TakeMissedTicks) and applies them itself.
#pragma once

#include <QObject>
#include <cstdint>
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

// Monotonic milliseconds, from which parked timers count their missed ticks.
// Tests install a clock they drive; an empty function restores the steady
// clock.
using TClock = std::function<std::int64_t()>;
void SetClock(TClock clock);
std::int64_t ClockNow();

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
  // A new interval, and enabling, count the next tick from now, as a system
  // timer started anew would.
  void setEnabled(bool enabled);
  void setInterval(int milliseconds);
  void setOnTimer(std::function<void()> handler);
  void setParked(bool parked);

  // The ticks that fell due since the timer was parked (or since the last
  // call), none while it runs or does not tick at all.
  std::int64_t TakeMissedTicks();

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  void UpdateTimer();

  bool enabled_ = true;
  bool parked_ = false;
  int interval_ = 1000;
  int timer_id_ = 0;
  // When the next tick falls due: counted from the last tick, or from the
  // moment the timer was (re)started.
  std::int64_t due_ = 0;
  std::function<void()> on_timer_;
};

}  // namespace orvadel::controls
