#include "windows/Errorfm.h"

#include "app/Orvadel.h"
#include "platform/Guard.h"
#include "ui_Errorfm.h"
#include "windows/ErrorSentences.h"

namespace orvadel {

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* owner) : TSecondaryForm(owner), ui_(std::make_unique<Ui::TForm2>()) {
  ui_->setupUi(this);
  FormLoaded();
  platform::ConnectGuarded(ui_->Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
}

TForm2::~TForm2() {
  if (Form2 == this) Form2 = nullptr;
}

void TForm2::FormShow() {
  for (const ErrorSentence& row : kErrorSentences) {
    if (ErrorKind == row.code) {
      ui_->Label1->setText(QString::fromUtf8(row.sentence.data(), qsizetype(row.sentence.size())));
      ui_->Label1->adjustSize();
    }
  }
}

void TForm2::Button1Click() { HideAndEnableOwner(); }

void TForm2::EscapePressed() { Button1Click(); }

void TForm2::FormClose() { EnableOwner(); }

}  // namespace orvadel
