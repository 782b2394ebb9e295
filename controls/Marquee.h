// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// TMarquee: one line of text that scrolls from right to left (ssScroll),
// flashes in the centre (ssBlink) or slides to the right edge and back
// (ssBounce), one frame per tick of the control's own timer. While it is not
// active, or not enabled, it shows the text still and centred.
//
// The animation state, and the steps that move it, live in TMarqueeState
// (MarqueeState.h), one for the whole program. What is left here is the
// widget: its properties, its timer, and its frames. A tick moves the state,
// keeps what the frame shows and asks for a repaint with update(); only
// paintEvent draws.
//
// Use in a Qt Designer form: promote a QWidget to
//   class  orvadel::controls::TMarquee,  header "controls/Marquee.h"
// and set the properties below in the .ui: numbers as <number>, colours as <UInt> (0x00BBGGRR or 0x80000000 + system
// index, written in decimal: clMenu is 2147483652), enums as <enum>ssScroll</enum> / <enum>bsNone</enum> (uic puts the
// class in front), the text as <string>. A .ui font has no pixel size: set FontPixelSize (and the family and boldness
// in <font>). After setupUi() the form must call Loaded() on every marquee, which puts the timer in step with Active,
// Enabled and ScrollDelay (no frame is drawn there).
//
// Nothing on the screen, nothing to wake for: while the control is not on
// the screen (its window hidden, or itself) its timer is parked, and the
// line goes on from where it stood when it is shown again.
//
// A moving line must be possible to stop. Space (the control takes the
// focus by Tab or a click) and a click toggle it; the pointer resting on it
// holds it until the pointer leaves, unless Space or a click stopped it
// meanwhile; and while the desktop asks for less motion (setMotionReduced)
// it stands still where the text begins, until the user starts it. A
// stopped line keeps its frame and its timer is off, so it wakes nothing.
//
// Names: what the control shares with its original keeps that name
// (ScrollText, Animate, ScrollStep, Restart); setters are Qt's setX, and
// Qt's overrides keep Qt's names; every other operation is PascalCase, and
// data members are snake_case with a trailing underscore.
#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <cstdint>

#include "controls/MarqueeDrawing.h"
#include "controls/MarqueeState.h"
#include "controls/Timer.h"
#include "core/Types.h"
#include "platform/Colors.h"
#include "platform/TextDraw.h"

namespace orvadel::controls {

class TMarquee : public QWidget {
  Q_OBJECT
  Q_PROPERTY(bool Active READ Active WRITE setActive)
  Q_PROPERTY(TBorderStyle BorderStyle READ BorderStyle WRITE setBorderStyle)
  Q_PROPERTY(int ScrollAmount READ ScrollAmount WRITE setScrollAmount)
  Q_PROPERTY(int ScrollDelay READ ScrollDelay WRITE setScrollDelay)
  Q_PROPERTY(TScrollStyle ScrollStyle READ ScrollStyle WRITE setScrollStyle)
  Q_PROPERTY(QString ScrollText READ ScrollText WRITE setScrollText)
  Q_PROPERTY(uint Color READ Color WRITE setColor)
  Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE setCtl3D)
  Q_PROPERTY(uint FontColor READ FontColor WRITE setFontColor)
  Q_PROPERTY(int FontPixelSize READ FontPixelSize WRITE setFontPixelSize)

 public:
  enum TScrollStyle : std::uint8_t { ssScroll, ssBlink, ssBounce };
  Q_ENUM(TScrollStyle)
  enum TBorderStyle : std::uint8_t { bsNone, bsSingle };
  Q_ENUM(TBorderStyle)
  using TColor = platform::TColor;

  explicit TMarquee(QWidget* parent = nullptr);
  ~TMarquee() override;

  bool Active() const noexcept { return active_; }
  TBorderStyle BorderStyle() const noexcept { return border_style_; }
  // Pixels per step and milliseconds between steps, 1..2147483647; not
  // range-checked (a zero delay stops the timer, see TTimer).
  int ScrollAmount() const noexcept { return scroll_amount_; }
  int ScrollDelay() const noexcept { return scroll_delay_; }
  TScrollStyle ScrollStyle() const noexcept { return scroll_style_; }
  const QString& ScrollText() const noexcept { return scroll_text_; }
  TColor Color() const noexcept { return color_; }
  bool Ctl3D() const noexcept { return ctl3d_; }
  TColor FontColor() const noexcept { return font_color_; }
  int FontPixelSize() const { return font().pixelSize(); }

  // Setting a property to the value it has does nothing. A failure of the
  // frame drawn by a restart (EIntOverflow) comes out of the setter.
  void setActive(bool active);
  void setBorderStyle(TBorderStyle style);
  void setScrollAmount(int amount);
  void setScrollDelay(int delay);
  void setScrollStyle(TScrollStyle style);
  void setScrollText(const QString& text);
  void setColor(TColor color);
  void setCtl3D(bool ctl3d);
  void setFontColor(TColor color);
  void setFontPixelSize(int pixels);
  // Enabled is QWidget's, and the control's own setting counts: a disabled
  // window leaves the timer and the colours as they are. The timer follows a
  // change when Qt reports it; a change made while the window is disabled,
  // which Qt does not report, at the next tick or when the window is
  // enabled again.

  // To be called once a form description has set the stored values.
  void Loaded();

  // Draws one frame of the current style; with Restart it first resets that
  // style's shared state. Without Restart nothing is drawn while the control
  // itself is hidden. EIntOverflow when an offset leaves the 32-bit range.
  virtual void Animate(bool Restart);

  // The timer's handler.
  void TimerTick();

  // Whether the line stands still although it is active and enabled: the
  // user stopped it, the pointer rests on it, or motion is reduced.
  bool Stopped() const noexcept { return user_stopped_ || hover_stopped_ || motion_stopped_; }
  // What Space and a click do: a line the user or the motion setting
  // stopped starts again (also under the pointer); any other stops, and
  // stays stopped when the pointer leaves.
  void ToggleStopped();
  bool MotionReduced() const noexcept { return motion_reduced_; }
  // True stops the line at the start of its text; false lets it move again
  // unless the user stopped it.
  void setMotionReduced(bool reduced);

  const TTimer& Timer() const noexcept { return timer_; }
  // The area inside the border, where the text is drawn.
  QRect ClientRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void SetStopped(bool user, bool hover, bool motion);
  void SyncTimer();
  void UpdateParking();
  void ScrollStep(bool Restart);
  void BlinkStep(bool Restart);
  void BounceStep(bool Restart);
  void PutFrame(const QString& text, const platform::TRect& rect, unsigned format);
  void RepaintStill();
  void PaintFrame(QPainter& painter);
  QPixmap LinePixmap(const QString& text, int height, const QColor& ink, const QColor& paper, qreal ratio);
  void PaintStill(QPainter& painter);
  void DrawBorder(QPainter& painter);

  bool Animating() const;
  bool Running() const { return Animating() && !Stopped(); }
  bool EnabledSetting() const;
  bool VisibleSetting() const;
  void SyncEnabled();
  void FontChanged();
  void WindowPosChanged();
  void RecreateWindow();

  bool active_ = false;
  TBorderStyle border_style_ = bsSingle;
  int scroll_amount_ = 2;
  int scroll_delay_ = 1;
  TScrollStyle scroll_style_ = ssScroll;
  QString scroll_text_ = QStringLiteral("+++ Marquee ");
  TColor color_ = platform::clWhite;
  bool ctl3d_ = true;
  TColor font_color_ = platform::clWindowText;

  bool enabled_seen_ = true;
  bool visible_seen_ = true;
  bool shown_before_ = false;
  bool on_screen_ = false;  // between a show event and the next hide event
  // A tick whose step failed stops drawing until a restart or a new
  // ScrollAmount, so that a failure is shown once, not on every tick.
  bool stalled_ = false;
  // Set while a change of the font's colour makes the font the control's
  // own: Qt's notice of that is no second font change.
  bool quiet_font_change_ = false;

  bool user_stopped_ = false;
  bool hover_stopped_ = false;
  bool motion_stopped_ = false;
  bool motion_reduced_ = false;
  bool start_on_show_ = false;

  // What the current frame shows. Every expose while animating paints it;
  // while the control is still, only the paint the frame asked for does
  // (frame_pending_), later ones show the still text.
  struct TFrame {
    QString text;
    platform::TRect rect;
    unsigned format = 0;
  };
  TFrame current_;
  bool has_frame_ = false;
  bool frame_pending_ = false;
  // Asked for a paint that has not come yet: the backing store does not
  // hold current_, so the next frame cannot be made by moving its pixels.
  bool paint_pending_ = false;

  // The text of the frames in kLineFormat as drawn, with what it was drawn
  // in.
  struct TLine {
    QString text;
    QColor ink;
    QColor paper;
    QFont font;
    QPixmap pixmap;
  };
  TLine line_;

  QFont canvas_font_;
  marquee::TFontMeasure measure_;
  TTimer timer_;
};

}  // namespace orvadel::controls
