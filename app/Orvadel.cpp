// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/Orvadel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QShortcut>
#include <QShowEvent>
#include <utility>

#include "app/Spoken.h"
#include "platform/Announcer.h"
#include "platform/Application.h"
#include "platform/ButtonKeys.h"
#include "platform/Centring.h"
#include "platform/FontSizes.h"
#include "platform/Guard.h"
#include "platform/ParentFont.h"
#include "ui_Orvadel.h"
#include "windows/Errorfm.h"
#include "windows/Faq.h"
#include "windows/authabout.h"
#include "windows/prabout.h"

namespace orvadel {

namespace {

std::string TextOf(const QLineEdit* edit) { return edit->text().toStdString(); }

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A result opens at its first character, where the reader starts: a long
// one is cut off at its end, not at its leading digits.
void WriteResult(QLineEdit* edit, const std::string& text) {
  edit->setText(FromUtf8(text));
  edit->setCursorPosition(0);
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::TForm1>()), centring_(new platform::TScreenCentring(*this)) {
  ui_->setupUi(this);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  platform::ApplyFontPixelSizes(*this);
  // The menu bar would inherit the window's small font while its drop-down,
  // a window of its own, takes the desktop's: both get the desktop's menu
  // font, as the menus of every other program do.
  const QFont menu_font = QApplication::font("QMenu");
  platform::SetOwnFont(*ui_->MainMenu1, menu_font);
  platform::SetOwnFont(*ui_->N1, menu_font);
  platform::PressButtonsByReturn(*this);
  // F10 opens the menu, as in the desktop's other programs; Alt still
  // reaches the menu bar and the arrows its entries.
  auto* menu_key = new QShortcut(QKeySequence(Qt::Key_F10), this);
  connect(menu_key, &QShortcut::activated, this, [this] { menuBar()->setActiveAction(ui_->N1->menuAction()); });
  // The stored layout measures the client area below the menu bar; in Qt the
  // menu bar lies inside the window, so the window grows by its height.
  const int client_width = property("clientWidth").toInt();
  const int client_height = property("clientHeight").toInt();
  // The size is fixed: the layout does not follow a resized window, and
  // window managers (openbox among them) offer maximising for any window
  // that can be resized, whatever its hints say.
  setFixedSize(client_width, client_height + menuBar()->sizeHint().height());

  const std::pair<QPushButton*, void (TForm1::*)()> buttons[] = {
      {ui_->Button1, &TForm1::Button1Click},   {ui_->Button3, &TForm1::Button3Click},
      {ui_->Button4, &TForm1::Button4Click},   {ui_->Button5, &TForm1::Button5Click},
      {ui_->Button6, &TForm1::Button6Click},   {ui_->Button7, &TForm1::Button7Click},
      {ui_->Button8, &TForm1::Button8Click},   {ui_->Button9, &TForm1::Button9Click},
      {ui_->Button10, &TForm1::Button10Click}, {ui_->Button11, &TForm1::Button11Click},
  };
  for (const auto& [button, handler] : buttons) {
    platform::ConnectGuarded(button, &QPushButton::clicked, this, handler);
  }
  EmptyOutputsOnEdit();

  const std::pair<QAction*, void (TForm1::*)()> menu_entries[] = {
      {ui_->N2, &TForm1::N2Click}, {ui_->N3, &TForm1::N3Click}, {ui_->N5, &TForm1::N5Click}};
  for (const auto& [action, handler] : menu_entries) {
    platform::ConnectGuarded(action, &QAction::triggered, this, handler);
  }
}

// Every output holds the answer to the inputs now in the fields, or
// nothing: an edit of an input, however made (typed, pasted, cut, undone, a
// spin step, a screen reader's), empties the outputs computed from it. An
// output the user edits is the user's own and empties nothing; the
// calculations write outputs only, so they empty nothing either.
void TForm1::EmptyOutputsOnEdit() {
  Ui::TForm1& ui = *ui_;
  const auto on_edit = [this](QLineEdit* input, auto empty) { connect(input, &QLineEdit::textChanged, this, empty); };
  const auto roots = [this] {
    ui_->Edit7->clear();
    ui_->Edit8->clear();
    ShowTangentLine(QString());
  };
  const auto roots_power_combinations = [this, roots] {
    roots();
    ui_->Edit11->clear();
    ui_->Edit12->clear();
  };
  on_edit(ui.SpinEdit1->findChild<QLineEdit*>(), [this] { ui_->Edit2->clear(); });
  on_edit(ui.Edit3, [this] { ui_->Edit4->clear(); });
  on_edit(ui.Edit5, roots_power_combinations);
  on_edit(ui.Edit6, roots_power_combinations);
  on_edit(ui.Edit9, roots);
  on_edit(ui.Edit10, [this] { ShowTangentLine(QString()); });
}

// The secondary windows go with this window's children, as they are owned.
TForm1::~TForm1() = default;

std::unique_ptr<TForm1> CreateMainForm() { return std::make_unique<TForm1>(); }

void TForm1::showEvent(QShowEvent* event) {
  platform::Guard([&] {
    // Centred at the first showing only; afterwards the window stays where
    // the user put it.
    if (!event->spontaneous() && !shown_before_) {
      shown_before_ = true;
      centring_->Centre();
    }
  });
}

void TForm1::closeEvent(QCloseEvent* event) {
  event->accept();
  platform::Guard([this] { FormClose(); });
}

void TForm1::FormClose() { platform::Halt(0); }

void TForm1::ShowErrorWindow(ErrorCode code) {
  if (!error_window_) error_window_ = new TForm2(this);
  error_window_->ShowError(code);
}

// Every handler first empties the outputs it is about to write: a refusal
// or a failure then leaves nothing that belongs to earlier inputs.
void TForm1::Button1Click() {
  ui_->Edit2->clear();
  const CalcOutcome outcome = last_outcomes_.Run(CalcFactorial, ui_->SpinEdit1->text().toStdString());
  if (outcome.error) return ShowErrorWindow(*outcome.error);
  WriteResult(ui_->Edit2, outcome.results.at(0));
  platform::Announce(*this, SpokenResult(QStringLiteral("факториал"), ui_->Edit2->text()));
}

void TForm1::RunTrigonometry(const QString& function, CalcOutcome (*operation)(const std::string&)) {
  ui_->Edit4->clear();
  const CalcOutcome outcome = last_outcomes_.Run(operation, TextOf(ui_->Edit3));
  if (outcome.error) return ShowErrorWindow(*outcome.error);
  WriteResult(ui_->Edit4, outcome.results.at(0));
  platform::Announce(*this, SpokenResult(function, ui_->Edit4->text()));
}

void TForm1::Button3Click() { RunTrigonometry(QStringLiteral("синус"), &CalcSin); }
void TForm1::Button4Click() { RunTrigonometry(QStringLiteral("косинус"), &CalcCos); }
void TForm1::Button5Click() { RunTrigonometry(QStringLiteral("тангенс"), &CalcTg); }
void TForm1::Button6Click() { RunTrigonometry(QStringLiteral("котангенс"), &CalcCtg); }
void TForm1::Button7Click() { RunTrigonometry(QStringLiteral("секанс"), &CalcSc); }
void TForm1::Button8Click() { RunTrigonometry(QStringLiteral("косеканс"), &CalcCsc); }

void TForm1::Button9Click() {
  ui_->Edit7->clear();
  ui_->Edit8->clear();
  ShowTangentLine(QString());
  const std::string a = TextOf(ui_->Edit5);
  const std::string b = TextOf(ui_->Edit6);
  const std::string c = TextOf(ui_->Edit9);
  const CalcOutcome roots = last_outcomes_.Run(CalcRoots, a, b, c);
  if (roots.error == ErrorCode::kZeroLeadingCoefficient) return ShowErrorWindow(*roots.error);
  if (!roots.error) {
    WriteResult(ui_->Edit7, roots.results.at(0));
    WriteResult(ui_->Edit8, roots.results.at(1));
  }
  // The tangent exists wherever the parabola does, real roots or not; the
  // roots stay shown even when the abscissa turns out not to be a number.
  const CalcOutcome line = last_outcomes_.Run(CalcTangent, a, b, c, TextOf(ui_->Edit10));
  if (line.error) return ShowErrorWindow(*line.error);
  ShowTangentLine(FromUtf8(line.results.at(0)));
  // Without real roots the error window says so; the line is spoken after
  // it.
  if (roots.error) {
    if (!error_window_) error_window_ = new TForm2(this);
    return error_window_->ShowError(*roots.error, SpokenTangent(ui_->Label15->text()));
  }
  platform::Announce(*this, SpokenRoots(ui_->Edit7->text(), ui_->Edit8->text(), ui_->Label15->text()));
}

void TForm1::ShowTangentLine(const QString& line) {
  QLabel* label = ui_->Label15;
  label->setText(line);
  label->adjustSize();
  // A line with long coefficients runs past the window's right edge, where
  // it is cut off: its whole text then stays readable as a hint and for a
  // screen reader.
  const bool cut = label->x() + label->width() > label->parentWidget()->width();
  label->setToolTip(cut ? line : QString());
  label->setAccessibleName(cut ? line : QString());
  // The keyboard reaches the whole line too: Tab from "Решить" stops on it,
  // and its hint shows as it does for the pointer.
  label->setFocusPolicy(cut ? Qt::TabFocus : Qt::NoFocus);
  if (cut) QWidget::setTabOrder(ui_->Button9, label);
}

void TForm1::Button10Click() {
  ui_->Edit11->clear();
  const CalcOutcome outcome = last_outcomes_.Run(CalcPower, TextOf(ui_->Edit5), TextOf(ui_->Edit6));
  if (outcome.error) return ShowErrorWindow(*outcome.error);
  WriteResult(ui_->Edit11, outcome.results.at(0));
  platform::Announce(*this, SpokenResult(QStringLiteral("а в степени бэ"), ui_->Edit11->text()));
}

void TForm1::Button11Click() {
  ui_->Edit12->clear();
  const CalcOutcome outcome = last_outcomes_.Run(CalcCombinations, TextOf(ui_->Edit5), TextOf(ui_->Edit6));
  if (outcome.error) return ShowErrorWindow(*outcome.error);
  WriteResult(ui_->Edit12, outcome.results.at(0));
  platform::Announce(*this, SpokenResult(QStringLiteral("количество комбинаций"), ui_->Edit12->text()));
}

// The information windows: created on first use (owned by this window) and
// shown again on every later opening; ShowOver() disables this window.
void TForm1::N2Click() {
  if (!about_window_) about_window_ = new TForm3(this);
  about_window_->ShowOver();
}

void TForm1::N3Click() {
  if (!author_window_) author_window_ = new TForm4(this);
  author_window_->ShowOver();
}

void TForm1::N5Click() {
  if (!faq_window_) faq_window_ = new TForm5(this);
  faq_window_->ShowOver();
}

}  // namespace orvadel
