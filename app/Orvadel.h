// Unit Orvadel: the main window with the calculation buttons.
#pragma once

#include <QMainWindow>
#include <memory>
#include <string>

#include "app/Calculations.h"
#include "core/Calculator.h"

namespace Ui {
class TForm1;
}

namespace orvadel {

namespace platform {
class TScreenCentring;
}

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
  void ShowErrorWindow(const std::string& code);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Runs one trigonometric operation on the argument field, writes its
  // outcome into the result field and says it with the function's name.
  void RunTrigonometry(const QString& function, CalcOutcome (*operation)(const std::string&));
  // Writes the tangent line into its label, which sizes itself to it.
  void ShowTangentLine(const QString& line);

  std::unique_ptr<Ui::TForm1> ui_;
  platform::TScreenCentring* centring_;
  TCalculations calculations_;
  bool shown_before_ = false;
};

// The main window, created at start-up.
extern TForm1* Form1;
// The pending error code (at most three characters) the error window reads
// when it is shown; empty at start.
extern std::string ErrorKind;

// Creates the main window as the application's first window: Form1 holds it
// while its construction runs and is cleared again when construction fails.
std::unique_ptr<TForm1> CreateMainForm();

}  // namespace orvadel
