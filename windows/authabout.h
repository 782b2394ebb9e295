// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Unit authabout: the author window with the addresses to write to.
#pragma once

#include <memory>

#include "platform/SecondaryForm.h"

namespace Ui {
class TForm4;
}

namespace orvadel {

class TForm4 : public platform::TSecondaryForm {
  Q_OBJECT
 public:
  explicit TForm4(QWidget* owner);
  ~TForm4() override;

  Ui::TForm4& Controls() { return *ui_; }

  void Button1Click();

 protected:
  void FormClose() override;
  // Escape works as "Закрыть" does.
  void EscapePressed() override;

 private:
  std::unique_ptr<Ui::TForm4> ui_;
};

}  // namespace orvadel
