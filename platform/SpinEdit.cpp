// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/SpinEdit.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/NumericText.h"
#include "core/Types.h"
#include "platform/Guard.h"
#include "platform/MessageBox.h"

namespace orvadel::platform {

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
  setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  setAccelerated(false);
  setKeyboardTracking(true);
  lineEdit()->setText(QStringLiteral("0"));
}

void TSpinEdit::setMinValue(int value) { min_value_ = value; }

void TSpinEdit::setMaxValue(int value) { max_value_ = value; }

bool TSpinEdit::ReadInteger(Integer& value) const {
  try {
    value = StrToInt(text().toStdString());
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}

Integer TSpinEdit::value() const {
  Integer current = 0;
  // A text that is not a number counts as the lowest value.
  return ReadInteger(current) ? current : min_value_;
}

Integer TSpinEdit::CheckValue(Integer value) const {
  if (max_value_ == min_value_) return value;
  if (value < min_value_) return min_value_;
  if (value > max_value_) return max_value_;
  return value;
}

void TSpinEdit::setValue(int value) {
  const QString text = QString::fromStdString(IntToStr(CheckValue(value)));
  if (lineEdit()->text() == text) return;
  lineEdit()->setText(text);
  // A screen reader speaks the new value of the spin box it is in, as for
  // Qt's own spin boxes.
  if (QAccessible::isActive()) {
    QAccessibleValueChangeEvent event(this, CheckValue(value));
    QAccessible::updateAccessibility(&event);
  }
}

void TSpinEdit::stepBy(int steps) {
  Guard([&] { setValue(WrapAdd(value(), WrapMul(increment_, steps))); });
}

QValidator::State TSpinEdit::validate(QString&, int&) const {
  // Whatever is in the field stays there; typing is filtered key by key.
  return QValidator::Acceptable;
}

void TSpinEdit::fixup(QString&) const {}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
  return isReadOnly() ? StepNone : (StepUpEnabled | StepDownEnabled);
}

bool TSpinEdit::IsValidChar(QChar c) {
  if (c.isDigit() && c.unicode() < 0x80) return true;
  if (c == u'+' || c == u'-' || c == QLatin1Char(DecimalSeparator)) return true;
  // Delete and Backspace arrive as control characters too.
  return (c.unicode() < 0x20 || c.unicode() == 0x7f) && c != u'\r';
}

void TSpinEdit::keyPressEvent(QKeyEvent* event) {
  Guard([&] {
    switch (event->key()) {
      case Qt::Key_Up:
        stepBy(1);
        event->accept();
        return;
      case Qt::Key_Down:
        stepBy(-1);
        event->accept();
        return;
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        event->accept();
        return;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        Beep();
        event->accept();
        return;
      default:
        break;
    }
    // Shortcuts are not typed characters; the edit handles them.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
      QAbstractSpinBox::keyPressEvent(event);
      return;
    }
    const QString typed = event->text();
    for (QChar c : typed) {
      if (!IsValidChar(c)) {
        Beep();
        event->accept();
        return;
      }
    }
    QAbstractSpinBox::keyPressEvent(event);
  });
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
  Guard([&] {
    // Leaving for another control settles the value; losing the focus to
    // another window or a menu does not.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
      Integer current = 0;
      if (ReadInteger(current)) setValue(current);
    }
    QAbstractSpinBox::focusOutEvent(event);
  });
}

}  // namespace orvadel::platform
