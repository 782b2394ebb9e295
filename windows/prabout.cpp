// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "windows/prabout.h"

#include "platform/Appearance.h"
#include "platform/Guard.h"
#include "ui_prabout.h"
#include "windows/AboutPicture.h"

namespace orvadel {

TForm3::TForm3(QWidget* owner) : TSecondaryForm(owner), ui_(std::make_unique<Ui::TForm3>()) {
  ui_->setupUi(this);
  FormLoaded();
  ShowAboutPicture(*ui_->Image1);
  ui_->DRLabel1->Loaded();
  // The stored Active setting has already started the line; from here on the
  // timer follows Active and Enabled only, so it keeps running while the
  // window is hidden.
  ui_->Marquee1->Loaded();
  // A desktop that asks for less motion gets the line still, its text
  // readable from the start; Space or a click on it still starts it. A
  // change of the wish while the program runs is followed.
  ui_->Marquee1->setMotionReduced(platform::ReducedMotion());
  auto* line = ui_->Marquee1;
  connect(&platform::AppearanceChanges::Instance(), &platform::AppearanceChanges::reducedMotionChanged, line,
          [line](bool reduced) { platform::Guard([&] { line->setMotionReduced(reduced); }); });
  platform::ConnectGuarded(ui_->Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
}

TForm3::~TForm3() = default;

void TForm3::Button1Click() { HideAndEnableOwner(); }

void TForm3::EscapePressed() { Button1Click(); }

void TForm3::FormClose() { EnableOwner(); }

}  // namespace orvadel
