// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Unit Orvadel: the main window with the calculation buttons.
#pragma once

#include <QMainWindow>
#include <memory>
#include <string>

#include "app/LastOutcomes.h"
#include "core/Calculator.h"

namespace Ui {
class TForm1;
}

namespace orvadel {

namespace platform {
class TScreenCentring;
}
class TForm2;
class TForm3;
class TForm4;
class TForm5;

class TForm1 : public QMainWindow {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  Ui::TForm1& Controls() { return *ui_; }

  void Button1Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void Button8Click();
  void Button9Click();
  void Button10Click();
  void Button11Click();
  void N2Click();
  void N3Click();
  void N5Click();
  void FormClose();

  // Opens the error window with the sentence for the code; the main window
  // stays disabled until the error window is closed.
  void ShowErrorWindow(ErrorCode code);

  // The secondary windows, each created on its first opening and then kept
  // until this window goes, which takes them with it; null before that.
  TForm2* ErrorWindow() const { return error_window_; }
  TForm3* AboutWindow() const { return about_window_; }
  TForm4* AuthorWindow() const { return author_window_; }
  TForm5* FaqWindow() const { return faq_window_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Runs one trigonometric operation on the argument field, writes its
  // outcome into the result field and says it with the function's name.
  void RunTrigonometry(const QString& function, CalcOutcome (*operation)(const std::string&));
  // Connects each input to the outputs its edits empty.
  void EmptyOutputsOnEdit();
  // Writes the tangent line into its label, which sizes itself to it.
  void ShowTangentLine(const QString& line);

  std::unique_ptr<Ui::TForm1> ui_;
  platform::TScreenCentring* centring_;
  TLastOutcomes last_outcomes_;
  bool shown_before_ = false;
  TForm2* error_window_ = nullptr;
  TForm3* about_window_ = nullptr;
  TForm4* author_window_ = nullptr;
  TForm5* faq_window_ = nullptr;
};

// Creates the main window, the application's first window.
std::unique_ptr<TForm1> CreateMainForm();

}  // namespace orvadel
