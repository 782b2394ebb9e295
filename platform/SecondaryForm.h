// A secondary window owned by another window: created on first use, hidden
// rather than destroyed when closed, destroyed with its owner.
//
// It is kept out of its owner's widget tree, so that disabling the owner
// (which it does while it is visible) does not disable it as well; the
// window manager still keeps it above its owner through the transient-for
// link.
#pragma once

#include <QWidget>

namespace orvadel::platform {

class TSecondaryForm : public QWidget {
  Q_OBJECT
 public:
  explicit TSecondaryForm(QWidget* owner);
  ~TSecondaryForm() override;

  QWidget* Owner() const { return owner_; }

  // The way the main window shows a secondary window: the owner is disabled
  // and the window shown without being modal.
  void ShowOver();

  // Hides the window and gives the owner back its input.
  void HideAndEnableOwner();

 protected:
  // Called each time the window is about to become visible, after it was
  // centred on the screen.
  virtual void FormShow() {}
  // Called when the user closes the window from its title bar; the window
  // is then hidden.
  virtual void FormClose() {}

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* owner_;
};

// Places a window at the centre of its screen.
void CentreOnScreen(QWidget& window);

// Applies the pixel heights stored with a window layout: every widget with a
// "fontPixelSize" property gets its font set to that pixel size. Parents
// come before their children, so children that only inherit follow.
void ApplyFontPixelSizes(QWidget& root);

}  // namespace orvadel::platform
