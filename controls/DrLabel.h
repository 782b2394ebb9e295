// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// TDRLabel: a label that draws its caption raised: first a copy in
// ShadowColor moved Deep pixels right and down, then the text in the font's
// colour. It can draw a one-pixel border and can blink by changing its own
// font colour on a timer, between the font colour and the background
// (blBlink) or between HiColor and LoColor (blHiLo).
//
// Colours are 32-bit values (platform/Colors.h) and are compared as such: the
// font colour equal to Color hides the text, whatever they look like.
// Enabled is the label's own setting; a disabled parent window does not grey
// it.
//
// Use in a Qt Designer form: promote a QLabel to
//   class  orvadel::controls::TDRLabel,  header "controls/DrLabel.h"
// and set the caption as `text`, and the properties below: colours as <UInt>
// in decimal (clBlue 16711680, clNavy 8388608, clBlack 0), enums as
// <enum>boNone</enum> / <enum>blNone</enum> (uic puts the class in front), numbers as
// <number>. A .ui font has no pixel size: set FontPixelSize. The label sizes
// itself to its text (AutoSize, on by default): its sizeHint is the text's
// size, and it takes that size when its font changes, when it is shown, and
// when QLabel asks its parent for a new layout (a new text, word wrap or
// alignment), however QLabel's setter was reached. After setupUi() the form
// must call Loaded() on every label so that the size is right for the final
// set of values.
#pragma once

#include <QFont>
#include <QLabel>
#include <cstdint>

#include "controls/Timer.h"
#include "platform/Colors.h"

namespace orvadel::controls {

class TDRLabel : public QLabel {
  Q_OBJECT
  Q_PROPERTY(uint HiColor READ HiColor WRITE setHiColor)
  Q_PROPERTY(uint LoColor READ LoColor WRITE setLoColor)
  Q_PROPERTY(TDRBorder Border READ Border WRITE setBorder)
  Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE setCtl3D)
  Q_PROPERTY(int BlinkInterval READ BlinkInterval WRITE setBlinkInterval)
  Q_PROPERTY(TDRBlink Blink READ Blink WRITE setBlink)
  Q_PROPERTY(uint ShadowColor READ ShadowColor WRITE setShadowColor)
  Q_PROPERTY(int Deep READ Deep WRITE setDeep)
  // What the platform label brings along; `text`, `alignment`, `wordWrap`
  // and `enabled` are QLabel's own.
  Q_PROPERTY(uint Color READ Color WRITE setColor)
  Q_PROPERTY(uint FontColor READ FontColor WRITE setFontColor)
  Q_PROPERTY(int FontPixelSize READ FontPixelSize WRITE setFontPixelSize)
  Q_PROPERTY(bool ShowAccelChar READ ShowAccelChar WRITE setShowAccelChar)
  Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)
  Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)

 public:
  enum TDRBorder : std::uint8_t { boNone, boSingle, boRaised, boLowered };
  Q_ENUM(TDRBorder)
  enum TDRBlink : std::uint8_t { blNone, blBlink, blHiLo };
  Q_ENUM(TDRBlink)
  using TColor = platform::TColor;

  // The most characters of the caption that are painted.
  static constexpr qsizetype kMaxPaintedChars = 255;

  explicit TDRLabel(QWidget* parent = nullptr);

  TColor HiColor() const noexcept { return hi_color_; }
  TColor LoColor() const noexcept { return lo_color_; }
  TDRBorder Border() const noexcept { return border_; }
  bool Ctl3D() const noexcept { return ctl3d_; }
  int BlinkInterval() const noexcept { return blink_interval_; }
  TDRBlink Blink() const noexcept { return blink_; }
  TColor ShadowColor() const noexcept { return shadow_color_; }
  int Deep() const noexcept { return deep_; }
  // The background; by default the face colour of the form it sits on.
  TColor Color() const noexcept { return color_; }
  TColor FontColor() const noexcept { return font_color_; }
  int FontPixelSize() const { return font().pixelSize(); }
  bool ShowAccelChar() const noexcept { return show_accel_char_; }
  bool Transparent() const noexcept { return transparent_; }
  bool AutoSize() const noexcept { return auto_size_; }
  // The font colour that blinking returns to.
  TColor SavedFontColor() const noexcept { return saved_font_color_; }

  // Setting a property to the value it has does nothing. HiColor and
  // LoColor take effect at the next blink tick. Deep takes only 1 and 2.
  void setHiColor(TColor color);
  void setLoColor(TColor color);
  void setBorder(TDRBorder border);
  void setCtl3D(bool ctl3d);
  void setBlinkInterval(int milliseconds);
  void setBlink(TDRBlink blink);
  void setShadowColor(TColor color);
  void setDeep(int deep);
  void setColor(TColor color);
  void setFontColor(TColor color);
  void setFontPixelSize(int pixels);
  void setShowAccelChar(bool show);
  void setTransparent(bool transparent);
  void setAutoSize(bool auto_size);
  // Text, word wrap and Enabled are QLabel's own. Enabled is the label's own
  // setting: a disabled window does not grey it. (A change of it made while
  // the window is disabled, which Qt does not report, shows when the window
  // is enabled again and repaints.)

  // With AutoSize, the size of the text, measured with the word wrap the
  // label has (painting always wraps); the shadow is not counted.
  QSize sizeHint() const override;

  void Loaded();

  // The timer's handler.
  void BlinkTick();

  const TTimer& Timer() const noexcept { return timer_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void WatchParent();
  unsigned TextFormat() const;
  void AdjustBounds();
  bool EnabledSetting() const;

  TTimer timer_;
  TColor hi_color_ = platform::clBlue;
  TColor lo_color_ = platform::clNavy;
  TColor saved_font_color_ = platform::clWindowText;
  bool ctl3d_ = true;
  int deep_ = 1;
  TDRBorder border_ = boNone;
  int blink_interval_ = 300;
  TDRBlink blink_ = blNone;
  TColor shadow_color_ = platform::clBtnHighlight;

  TColor color_ = platform::clBtnFace;
  TColor font_color_ = platform::clWindowText;
  bool show_accel_char_ = true;
  bool transparent_ = false;
  bool auto_size_ = true;
  QFont canvas_font_;
};

}  // namespace orvadel::controls
