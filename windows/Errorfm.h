// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Unit Errorfm: the error window naming the undefined case.
#pragma once

#include <memory>

#include "core/ErrorCode.h"
#include "platform/SecondaryForm.h"

namespace Ui {
class TForm2;
}

namespace orvadel {

class TForm2 : public platform::TSecondaryForm {
  Q_OBJECT
 public:
  explicit TForm2(QWidget* owner);
  ~TForm2() override;

  Ui::TForm2& Controls() { return *ui_; }

  // Shows the window over its owner with the sentence for the code. A
  // screen reader reads the window as it opens, and then also_said, which
  // tells what else the button that opened it has shown (the tangent line
  // beside the missing roots).
  void ShowError(ErrorCode code, const QString& also_said = QString());
  // The code the window was last shown for; a fresh window holds the
  // tangent's, whose sentence its layout carries.
  ErrorCode Code() const { return code_; }

  void Button1Click();

 protected:
  // Picks the sentence for the code.
  void FormShow() override;
  void FormClose() override;
  // Escape works as "Закрыть" does.
  void EscapePressed() override;
  bool event(QEvent* event) override;

 private:
  std::unique_ptr<Ui::TForm2> ui_;
  ErrorCode code_ = ErrorCode::kCtg;
  QString also_said_;
};

}  // namespace orvadel
