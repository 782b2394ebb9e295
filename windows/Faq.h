// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Unit Faq: the window of answers to frequent questions. It has no button of
// its own: the title bar closes it.
#pragma once

#include <memory>

#include "platform/SecondaryForm.h"

namespace Ui {
class TForm5;
}

namespace orvadel {

class TForm5 : public platform::TSecondaryForm {
  Q_OBJECT
 public:
  explicit TForm5(QWidget* owner);
  ~TForm5() override;

  Ui::TForm5& Controls() { return *ui_; }

 protected:
  void FormClose() override;

 private:
  std::unique_ptr<Ui::TForm5> ui_;
};

}  // namespace orvadel
