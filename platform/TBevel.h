// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The bevel line of the window layouts: two one-pixel lines, shadow and
// highlight, along one edge of its rectangle.
#pragma once

#include <QWidget>

namespace orvadel::platform {

class TBevel : public QWidget {
  Q_OBJECT
 public:
  enum TBevelShape { bsTopLine, bsBottomLine, bsLeftLine, bsRightLine };
  Q_ENUM(TBevelShape)
  enum TBevelStyle { bsLowered, bsRaised };
  Q_ENUM(TBevelStyle)

 private:
  Q_PROPERTY(TBevelShape shape READ shape WRITE setShape)
  Q_PROPERTY(TBevelStyle bevelStyle READ bevelStyle WRITE setBevelStyle)

 public:
  explicit TBevel(QWidget* parent = nullptr);

  TBevelShape shape() const { return shape_; }
  void setShape(TBevelShape shape);
  TBevelStyle bevelStyle() const { return style_; }
  void setBevelStyle(TBevelStyle style);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TBevelShape shape_ = bsTopLine;
  TBevelStyle style_ = bsLowered;
};

}  // namespace orvadel::platform
