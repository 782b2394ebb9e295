// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The marquee's animation state and its steps, with no widget in sight: a
// step takes the text, the amount, the client width and a way to measure
// text, and says where the frame's text goes. One state is shared by every
// marquee of the program (SharedMarqueeState), so a restart of one resets
// that style for all of them, and every animating marquee advances the same
// offsets.
//
// All arithmetic on the offsets, and the sums and differences a step forms
// from them, is 32-bit; an overflow raises EIntOverflow and leaves the
// state where the step had got to.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>

#include "core/Types.h"

namespace orvadel::controls {

// Text widths in pixels, as the frames draw them.
class TTextMeasure {
 public:
  virtual ~TTextMeasure() = default;
  virtual int TextWidth(const QString& text) = 0;
  // One character, a surrogate pair counting as one.
  virtual int CharWidth(QStringView character) = 0;
  // The scroll buffer's width, and the sum of its characters' widths each
  // measured alone. `generation` changes whenever the buffer changes other
  // than by a rotation (which keeps both widths), so a measure may keep them.
  virtual int BufferWidth(const QString& buffer, unsigned long generation);
  virtual int RingWidth(const QString& buffer, unsigned long generation);
};

class TMarqueeState {
 public:
  // ssScroll: copies of the text, rotated character by character, and the
  // distance from the buffer's start to the client's right edge.
  const QString& ScrollBuffer() const noexcept { return scroll_buffer_; }
  Integer ScrollOffset() const noexcept { return scroll_offset_; }
  // ssBlink: the next frame shows the text.
  bool BlinkPhase() const noexcept { return blink_phase_; }
  // ssBounce: the text's left position, and whether it moves to the left.
  Integer BounceOffset() const noexcept { return bounce_offset_; }
  bool BounceBack() const noexcept { return bounce_back_; }
  // Counts the changes of the buffer other than rotations.
  unsigned long BufferGeneration() const noexcept { return buffer_generation_; }

  // Puts the state where it was, so that one run can be replayed.
  struct TSnapshot {
    QString buffer;
    Integer scroll = 0;
    bool phase = true;
    Integer bounce = 0;
    bool back = false;
    friend bool operator==(const TSnapshot&, const TSnapshot&) = default;
  };
  TSnapshot Snapshot() const;
  void Restore(const TSnapshot& snapshot);

  // One ssScroll step: the buffer is filled while it is narrower than the
  // client, the offset moves by `amount`, and the characters that left the
  // client area go to the end of the buffer. The frame draws the buffer
  // from the returned x; nullopt when there is nothing that could move (no
  // text, or none with width), and then the offset stays put.
  std::optional<Integer> ScrollStep(bool Restart, const QString& text, Integer amount, int client_width,
                                    TTextMeasure& measure);
  // A restart that shows the text's start at the client's left edge rather
  // than entering at its right one: the frame draws the buffer from x = 0,
  // and the next step goes on from there. nullopt as for ScrollStep.
  std::optional<Integer> ScrollStart(const QString& text, int client_width, TTextMeasure& measure);
  // One ssBlink step: whether this frame shows the text.
  bool BlinkStep(bool Restart);
  // One ssBounce step: the text's left position in this frame, which is
  // the one the previous step reached.
  Integer BounceStep(bool Restart, Integer amount, int text_width, int client_width);

 private:
  int FillScrollBuffer(const QString& text, int client_width, TTextMeasure& measure);
  void RotateScrollBuffer(int client_width, TTextMeasure& measure);

  QString scroll_buffer_;
  Integer scroll_offset_ = 0;
  bool blink_phase_ = true;
  Integer bounce_offset_ = 0;
  bool bounce_back_ = false;
  unsigned long buffer_generation_ = 0;
};

// The state every marquee of the program animates.
TMarqueeState& SharedMarqueeState();

}  // namespace orvadel::controls
