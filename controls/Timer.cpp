/*
 * Runs a handler on a Qt timer or, while parked, works out from the clock how many ticks fell due.
 * Setters that change something end in UpdateTimer, which replaces the Qt timer. Both modes share
 * due_, which parking leaves alone.
 */
#include "controls/Timer.h"

#include <QTimerEvent>
#include <chrono>
#include <utility>

#include "platform/Guard.h"

namespace orvadel::controls {

namespace {

TClock& InstalledClock() {
  static TClock clock;
  return clock;
}

}  // namespace

void SetClock(TClock clock) { InstalledClock() = std::move(clock); }

std::int64_t ClockNow() {
  if (const TClock& clock = InstalledClock()) return clock();
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TTimer::TTimer(QObject* owner) : QObject(owner) {}

TTimer::~TTimer() {
  if (timer_id_ != 0) killTimer(timer_id_);
}

void TTimer::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  due_ = ClockNow() + interval_;
  UpdateTimer();
}

void TTimer::setInterval(int milliseconds) {
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  due_ = ClockNow() + interval_;
  UpdateTimer();
}

void TTimer::setOnTimer(std::function<void()> handler) {
  on_timer_ = std::move(handler);
  due_ = ClockNow() + interval_;
  UpdateTimer();
}

// Parking keeps the due time of the next tick, so that the ticks missed
// while parked are counted from the last one that ran.
void TTimer::setParked(bool parked) {
  if (parked == parked_) return;
  parked_ = parked;
  UpdateTimer();
}

std::int64_t TTimer::TakeMissedTicks() {
  // Yields 0 once unparked, so missed ticks must be taken before setParked(false).
  if (!parked_ || !Ticking()) return 0;
  const std::int64_t now = ClockNow();
  if (now < due_) return 0;
  // With interval_ 100, due_ 1000 and now 1250, missed is 1 + 250 / 100 = 3 and due_ becomes 1300,
  // keeping the phase.
  const std::int64_t missed = 1 + (now - due_) / interval_;
  due_ += missed * interval_;
  return missed;
}

void TTimer::UpdateTimer() {
  if (timer_id_ != 0) {
    killTimer(timer_id_);
    timer_id_ = 0;
  }
  if (Ticking() && !parked_) {
    timer_id_ = startTimer(interval_);
    // The setter's new value stays in place when this throws.
    if (timer_id_ == 0) throw EOutOfResources(kNoTimersMessage);
  }
}

void TTimer::timerEvent(QTimerEvent* event) {
  if (event->timerId() != timer_id_) return;
  // Set before the handler runs, so a due time the handler sets through a setter is not
  // overwritten.
  due_ = ClockNow() + interval_;
  platform::Guard([this] {
    if (on_timer_) on_timer_();
  });
}

}  // namespace orvadel::controls
