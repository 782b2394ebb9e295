// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "windows/Errorfm.h"

#include <QEvent>
#include <QTimer>
#include <utility>

#include "platform/Announcer.h"
#include "platform/Guard.h"
#include "ui_Errorfm.h"

namespace orvadel {
namespace {

// One sentence for each code; the build refuses a switch that misses one.
QString SentenceFor(ErrorCode code) {
  switch (code) {
    case ErrorCode::kCtg:
      return QStringLiteral("Котангенс от этого аргумента не определён");
    case ErrorCode::kCsc:
      return QStringLiteral("Косеконс от этого аргумента не определён");
    case ErrorCode::kNegativeDiscriminant:
      return QStringLiteral("Действительных корней нет!");
    case ErrorCode::kZeroLeadingCoefficient:
      return QStringLiteral("Коэффицент при старшей степени не 0");
    case ErrorCode::kZeroBase:
      return QStringLiteral("0 в степени не определён!");
    case ErrorCode::kANotGreaterThanB:
      return QStringLiteral("a должно быть больше b");
  }
  return {};  // only a value cast from outside the enumeration
}

}  // namespace

TForm2::TForm2(QWidget* owner) : TSecondaryForm(owner), ui_(std::make_unique<Ui::TForm2>()) {
  ui_->setupUi(this);
  FormLoaded();
  platform::ConnectGuarded(ui_->Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
}

// Defined here because unique_ptr needs the complete Ui::TForm2, which the header only declares.
TForm2::~TForm2() = default;

void TForm2::ShowError(ErrorCode code, const QString& also_said) {
  code_ = code;
  also_said_ = also_said;
  ShowOver();
}

// Said once the window is active, after the screen reader has begun to
// read it: said before, its reading of the window would cut it off.
bool TForm2::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && !also_said_.isEmpty()) {
    QTimer::singleShot(0, this, [this, said = std::exchange(also_said_, QString())] {
      platform::Guard([&] { platform::Announce(*this, said); });
    });
  }
  return TSecondaryForm::event(event);
}

void TForm2::FormShow() {
  ui_->Label1->setText(SentenceFor(code_));
  // The sentences differ in length, so the label is refitted after each change of text.
  ui_->Label1->adjustSize();
}

void TForm2::Button1Click() { HideAndEnableOwner(); }

void TForm2::EscapePressed() { Button1Click(); }

// Closing needs only the owner enabled again; the button's path also hides the window.
void TForm2::FormClose() { EnableOwner(); }

}  // namespace orvadel
