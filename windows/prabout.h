// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Unit prabout: the About window with the program's name and a scrolling
// line.
#pragma once

#include <memory>

#include "platform/SecondaryForm.h"

namespace Ui {
class TForm3;
}

namespace orvadel {

class TForm3 : public platform::TSecondaryForm {
  Q_OBJECT
 public:
  explicit TForm3(QWidget* owner);
  ~TForm3() override;

  Ui::TForm3& Controls() { return *ui_; }

  void Button1Click();

 protected:
  void FormClose() override;
  // Escape works as "Закрыть" does.
  void EscapePressed() override;

 private:
  std::unique_ptr<Ui::TForm3> ui_;
};

}  // namespace orvadel
