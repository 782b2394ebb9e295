// Unit Errorfm: the error window naming the undefined case.
#pragma once

#include <memory>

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

  void Button1Click();

 protected:
  // Picks the sentence for ErrorKind.
  void FormShow() override;
  void FormClose() override;
  // Escape works as "Закрыть" does.
  void EscapePressed() override;

 private:
  std::unique_ptr<Ui::TForm2> ui_;
};

// The error window, created on the first error.
extern TForm2* Form2;

}  // namespace orvadel
