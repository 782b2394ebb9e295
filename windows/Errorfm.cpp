#include "windows/Errorfm.h"

#include <array>
#include <string_view>

#include "app/Orvadel.h"
#include "platform/Guard.h"
#include "ui_Errorfm.h"

namespace orvadel {

TForm2* Form2 = nullptr;

namespace {

struct ErrorSentence {
  std::string_view code;
  const char* sentence;
};

// Searched in this order.
constexpr std::array<ErrorSentence, 8> kSentences{{
    {"tg", "Тангенс от этого аргумента не определён"},
    {"ctg", "Котангенс от этого аргумента не определён"},
    {"sc", "Секонс от этого аргумента не определён"},
    {"csc", "Косеконс от этого аргумента не определён"},
    {"dlz", "Действительных корней нет!"},
    {"aiz", "Коэффицент при старшей степени не 0"},
    {"biz", "0 в степени не определён!"},
    {"mln", "a должно быть больше b"},
}};

}  // namespace

TForm2::TForm2(QWidget* owner) : TSecondaryForm(owner), ui_(std::make_unique<Ui::TForm2>()) {
  ui_->setupUi(this);
  FormLoaded();
  connect(ui_->Button1, &QPushButton::clicked, this, [this] { platform::Guard([this] { Button1Click(); }); });
}

TForm2::~TForm2() {
  if (Form2 == this) Form2 = nullptr;
}

void TForm2::FormShow() {
  for (const ErrorSentence& row : kSentences) {
    if (ErrorKind == row.code) {
      ui_->Label1->setText(QString::fromUtf8(row.sentence));
      ui_->Label1->adjustSize();
    }
  }
}

void TForm2::Button1Click() { HideAndEnableOwner(); }

void TForm2::EscapePressed() { Button1Click(); }

void TForm2::FormClose() { EnableOwner(); }

}  // namespace orvadel
