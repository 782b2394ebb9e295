// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "windows/authabout.h"

#include "platform/Guard.h"
#include "ui_authabout.h"

namespace orvadel {

// Builds the author window from its generated layout and handles its closing: the button and
// Escape both go through Button1Click to HideAndEnableOwner, while FormClose only calls
// EnableOwner.
TForm4::TForm4(QWidget* owner) : TSecondaryForm(owner), ui_(std::make_unique<Ui::TForm4>()) {
  ui_->setupUi(this);
  FormLoaded();
  ui_->DRLabel1->Loaded();
  platform::ConnectGuarded(ui_->Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
}

TForm4::~TForm4() = default;

void TForm4::Button1Click() { HideAndEnableOwner(); }

void TForm4::EscapePressed() { Button1Click(); }

void TForm4::FormClose() { EnableOwner(); }

}  // namespace orvadel
