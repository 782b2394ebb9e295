// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "windows/Faq.h"

#include "ui_Faq.h"

namespace orvadel {

// The window's hint shows over every control that has none of its own: a
// hint request travels from the control up to the window.
TForm5::TForm5(QWidget* owner) : TSecondaryForm(owner), ui_(std::make_unique<Ui::TForm5>()) {
  ui_->setupUi(this);
  FormLoaded();
  ui_->DRLabel1->Loaded();
  // Read-only, the memo still has its caret: the keyboard scrolls through
  // the answers and selects text to copy. (uic drops this flag from a .ui.)
  ui_->Memo1->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
}

TForm5::~TForm5() = default;

void TForm5::FormClose() { EnableOwner(); }

}  // namespace orvadel
