// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "controls/MarqueeState.h"

#include <algorithm>
#include <cstdint>
#include <limits>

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

}  // namespace

int TTextMeasure::BufferWidth(const QString& buffer, unsigned long) { return TextWidth(buffer); }

int TTextMeasure::RingWidth(const QString& buffer, unsigned long) {
  std::int64_t sum = 0;
  for (qsizetype i = 0; i < buffer.size();) {
    const qsizetype length = FirstCharLength(QStringView(buffer).mid(i));
    sum += std::max(CharWidth(QStringView(buffer).mid(i, length)), 0);
    i += length;
  }
  return static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<Integer>::max()));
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

std::optional<Integer> TMarqueeState::ScrollStep(bool Restart, const QString& text, Integer amount, int client_width,
                                                 TTextMeasure& measure) {
  if (Restart) {
    scroll_buffer_.clear();
    ++buffer_generation_;
    scroll_offset_ = 0;
  }
  const int buffer_width = FillScrollBuffer(text, client_width, measure);
  // Nothing that could move (an empty text, or a client area without width
  // right after a restart): the offset stays where it is.
  if (scroll_buffer_.isEmpty() || buffer_width <= 0) return std::nullopt;

  scroll_offset_ = CheckedAdd(scroll_offset_, amount);
  RotateScrollBuffer(client_width, measure);
  return CheckedSub(client_width, scroll_offset_);
}

std::optional<Integer> TMarqueeState::ScrollStart(const QString& text, int client_width, TTextMeasure& measure) {
  scroll_buffer_.clear();
  ++buffer_generation_;
  scroll_offset_ = 0;
  const int buffer_width = FillScrollBuffer(text, client_width, measure);
  if (scroll_buffer_.isEmpty() || buffer_width <= 0) return std::nullopt;
  scroll_offset_ = client_width;
  return 0;
}

// The buffer's width once it is at least as wide as the client.
int TMarqueeState::FillScrollBuffer(const QString& text, int client_width, TTextMeasure& measure) {
  int buffer_width = measure.BufferWidth(scroll_buffer_, buffer_generation_);
  // A text without width could never fill the buffer.
  if (buffer_width < client_width && measure.TextWidth(text) > 0) {
    while (buffer_width < client_width) {
      scroll_buffer_ += text;
      ++buffer_generation_;
      buffer_width = measure.BufferWidth(scroll_buffer_, buffer_generation_);
    }
  }
  return buffer_width;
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

bool TMarqueeState::BlinkStep(bool Restart) {
  if (Restart) blink_phase_ = true;
  const bool show = blink_phase_;
  blink_phase_ = !blink_phase_;
  return show;
}

Integer TMarqueeState::BounceStep(bool Restart, Integer amount, int text_width, int client_width) {
  if (Restart) {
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

}  // namespace orvadel::controls
