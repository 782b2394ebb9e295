// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The spin field: an edit for a whole number with two arrow buttons. The
// text stays as typed; only the arrows and leaving the field bring it into
// the bounds.
#pragma once

#include <QAbstractSpinBox>

#include "core/Types.h"

namespace orvadel::platform {

class TSpinEdit : public QAbstractSpinBox {
  Q_OBJECT
  Q_PROPERTY(int minValue READ minValue WRITE setMinValue)
  Q_PROPERTY(int maxValue READ maxValue WRITE setMaxValue)
  Q_PROPERTY(int increment READ increment WRITE setIncrement)
  Q_PROPERTY(int value READ value WRITE setValue)

 public:
  explicit TSpinEdit(QWidget* parent = nullptr);

  Integer minValue() const { return min_value_; }
  Integer maxValue() const { return max_value_; }
  Integer increment() const { return increment_; }
  void setMinValue(int value);
  void setMaxValue(int value);
  void setIncrement(int value) { increment_ = value; }

  // The text read as an integer; the minimum when it is not one.
  Integer value() const;
  // Writes the value, brought into the bounds, as the text.
  void setValue(int value);
  // The value brought into the bounds (unbounded when they are equal).
  Integer CheckValue(Integer value) const;

  void stepBy(int steps) override;
  QValidator::State validate(QString& input, int& pos) const override;
  void fixup(QString& input) const override;

 protected:
  StepEnabled stepEnabled() const override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool ReadInteger(Integer& value) const;
  // Typed characters the field takes: digits, signs, the decimal separator
  // and control characters other than Enter.
  static bool IsValidChar(QChar c);

  Integer min_value_ = 0;
  Integer max_value_ = 0;
  Integer increment_ = 1;
};

}  // namespace orvadel::platform
