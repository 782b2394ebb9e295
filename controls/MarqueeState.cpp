#include "controls/MarqueeState.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

#include "controls/MarqueeDrawing.h"

namespace orvadel::controls {

using marquee::FirstCharLength;

namespace {

Integer CheckedAdd(Integer a, Integer b) {
  Integer sum;
  if (__builtin_add_overflow(a, b, &sum)) throw EIntOverflow(kIntOverflowMessage);
  return sum;
}

Integer CheckedSub(Integer a, Integer b) {
  Integer difference;
  if (__builtin_sub_overflow(a, b, &difference)) throw EIntOverflow(kIntOverflowMessage);
  return difference;
}

constexpr std::int64_t kIntegerMin = std::numeric_limits<Integer>::min();
constexpr std::int64_t kIntegerMax = std::numeric_limits<Integer>::max();

// Of `ticks` ticks that each move x by d, how many in a row keep it within
// [lo, hi]: over those a step does nothing but that move.
std::int64_t QuietTicks(std::int64_t x, std::int64_t d, std::int64_t lo, std::int64_t hi, std::int64_t ticks) {
  if (d == 0) return x >= lo && x <= hi ? ticks : 0;
  const std::int64_t first = x + d;
  if (first < lo || first > hi) return 0;
  return std::min(ticks, d > 0 ? (hi - x) / d : (x - lo) / -d);
}

}  // namespace

int TTextMeasure::BufferWidth(const QString& buffer, unsigned long) { return TextWidth(buffer); }

int TTextMeasure::RingWidth(const QString& buffer, unsigned long) {
  std::int64_t sum = 0;
  for (qsizetype i = 0; i < buffer.size();) {
    const qsizetype length = FirstCharLength(QStringView(buffer).mid(i));
    sum += std::max(CharWidth(QStringView(buffer).mid(i, length)), 0);
    i += length;
  }
  return static_cast<int>(std::min<std::int64_t>(sum, kIntegerMax));
}

TMarqueeState& SharedMarqueeState() {
  static TMarqueeState state;
  return state;
}

TMarqueeState::TSnapshot TMarqueeState::Snapshot() const {
  return {scroll_buffer_, scroll_offset_, blink_phase_, bounce_offset_, bounce_back_};
}

void TMarqueeState::Restore(const TSnapshot& snapshot) {
  if (snapshot.buffer != scroll_buffer_) ++buffer_generation_;
  scroll_buffer_ = snapshot.buffer;
  scroll_offset_ = snapshot.scroll;
  blink_phase_ = snapshot.phase;
  bounce_offset_ = snapshot.bounce;
  bounce_back_ = snapshot.back;
}

std::optional<Integer> TMarqueeState::ScrollStep(bool restart, const QString& text, Integer amount, int client_width,
                                                 TTextMeasure& measure) {
  if (restart) {
    scroll_buffer_.clear();
    ++buffer_generation_;
    scroll_offset_ = 0;
  }
  int buffer_width = measure.BufferWidth(scroll_buffer_, buffer_generation_);
  // A text without width could never fill the buffer.
  if (buffer_width < client_width && measure.TextWidth(text) > 0) {
    while (buffer_width < client_width) {
      scroll_buffer_ += text;
      ++buffer_generation_;
      buffer_width = measure.BufferWidth(scroll_buffer_, buffer_generation_);
    }
  }
  // Nothing that could move (an empty text, or a client area without width
  // right after a restart): the offset stays where it is.
  if (scroll_buffer_.isEmpty() || buffer_width <= 0) return std::nullopt;

  scroll_offset_ = CheckedAdd(scroll_offset_, amount);
  RotateScrollBuffer(client_width, measure);
  return CheckedSub(client_width, scroll_offset_);
}

// Characters that lie wholly left of the client area go to the end of the
// buffer, and the text is drawn that much further right, so that it runs on
// without a jump. With an amount wider than the characters at the front one
// character per step would fall behind for ever; so as many move as have
// passed the edge, and whole turns of the buffer, which bring back the same
// buffer, are taken off first, so a step does at most one turn of work.
// A buffer whose characters have no width has nothing that could leave.
void TMarqueeState::RotateScrollBuffer(int client_width, TTextMeasure& measure) {
  const int ring = measure.RingWidth(scroll_buffer_, buffer_generation_);
  if (ring <= 0) return;
  Integer excess = CheckedSub(scroll_offset_, client_width);
  if (excess > ring) {
    const Integer turns = (excess - 1) / ring;
    scroll_offset_ -= turns * ring;
    excess -= turns * ring;
  }
  for (qsizetype moved = 0; moved < scroll_buffer_.size(); ++moved) {
    const qsizetype length = FirstCharLength(scroll_buffer_);
    const int width = std::max(measure.CharWidth(QStringView(scroll_buffer_).first(length)), 0);
    if (CheckedSub(excess, width) <= 0) break;
    excess -= width;
    scroll_offset_ = CheckedSub(scroll_offset_, width);
    const QString first = scroll_buffer_.first(length);
    scroll_buffer_.remove(0, length);
    scroll_buffer_ += first;
  }
}

bool TMarqueeState::BlinkStep(bool restart) {
  if (restart) blink_phase_ = true;
  const bool show = blink_phase_;
  blink_phase_ = !blink_phase_;
  return show;
}

Integer TMarqueeState::BounceStep(bool restart, Integer amount, int text_width, int client_width) {
  if (restart) {
    bounce_offset_ = 0;
    bounce_back_ = false;
  }
  const Integer left = bounce_offset_;
  if (!bounce_back_) {
    bounce_offset_ = CheckedAdd(bounce_offset_, amount);
    if (CheckedAdd(text_width, bounce_offset_) >= client_width) bounce_back_ = true;
  } else {
    bounce_offset_ = CheckedSub(bounce_offset_, amount);
    if (bounce_offset_ <= 0) bounce_back_ = false;
  }
  return left;
}

// The first step fills the buffer, when it needs it, and leaves the offset
// where the rotation leaves it; from there on the buffer and the offset
// depend only on the distance run, modulo the ring width. So the ticks
// repeat with a period of ring / gcd(amount, ring), and a tick that
// overflows comes within the first period or never. An amount outside the
// allowed range, or a buffer whose characters have no width, rotates
// nothing: the offset moves straight towards the end of the range.
void TMarqueeState::CatchUpScroll(std::int64_t ticks, const QString& text, Integer amount, int client_width,
                                  TTextMeasure& measure) {
  if (ticks <= 0) return;
  const auto step = [&] { ScrollStep(false, text, amount, client_width, measure); };
  step();
  if (--ticks == 0 || scroll_buffer_.isEmpty() || measure.BufferWidth(scroll_buffer_, buffer_generation_) <= 0) {
    return;
  }
  const std::int64_t ring = measure.RingWidth(scroll_buffer_, buffer_generation_);
  if (amount > 0 && ring > 0) {
    const std::int64_t period = ring / std::gcd(std::int64_t(amount), ring);
    const std::int64_t first = std::min(ticks, period);
    for (std::int64_t i = 0; i < first; ++i) step();
    for (std::int64_t i = (ticks - first) % period; i > 0; --i) step();
    return;
  }
  if (amount == 0) return;
  // Far enough from the ends that none of the step's sums can overflow.
  const std::int64_t quiet =
      QuietTicks(scroll_offset_, amount, kIntegerMin + client_width + ring + 1, kIntegerMax, ticks);
  scroll_offset_ = static_cast<Integer>(scroll_offset_ + quiet * amount);
  for (ticks -= quiet; ticks > 0; --ticks) step();
}

void TMarqueeState::CatchUpBlink(std::int64_t ticks) {
  if (ticks > 0 && ticks % 2 != 0) blink_phase_ = !blink_phase_;
}

// Between two turns the offset moves by the amount on every tick; the tick
// that turns (or overflows) runs as a step. From a turn to the right the
// motion repeats once it reaches an offset it turned at before, which takes
// at most two rounds, so whole rounds are skipped.
void TMarqueeState::CatchUpBounce(std::int64_t ticks, Integer amount, int text_width, int client_width) {
  std::vector<std::pair<Integer, std::int64_t>> turns;  // offset at a turn to the right, ticks left
  const std::int64_t cw = client_width;
  const std::int64_t text = text_width;
  const std::int64_t d = amount;
  while (ticks > 0) {
    const bool back = bounce_back_;
    const std::int64_t quiet = back ? QuietTicks(bounce_offset_, -d, 1, kIntegerMax, ticks)
                                    : QuietTicks(bounce_offset_, d, std::max(kIntegerMin, kIntegerMin - text),
                                                 std::min({kIntegerMax, kIntegerMax - text, cw - text - 1}), ticks);
    bounce_offset_ = static_cast<Integer>(bounce_offset_ + quiet * (back ? -d : d));
    ticks -= quiet;
    if (ticks == 0) break;
    BounceStep(false, amount, text_width, client_width);
    --ticks;
    if (!back || bounce_back_) continue;
    const auto seen =
        std::find_if(turns.begin(), turns.end(), [this](const auto& turn) { return turn.first == bounce_offset_; });
    if (seen != turns.end()) {
      ticks %= seen->second - ticks;
      turns.clear();
    } else {
      turns.emplace_back(bounce_offset_, ticks);
    }
  }
}

}  // namespace orvadel::controls
