// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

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

class TScreenCentring;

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
  // The reaction to the stored layout, once the derived window has set it
  // up: the stored font heights, the stored size as the only size, and
  // Return pressing the focused button.
  void FormLoaded();

  // Gives the owner back its input, and its focus to the control that had it.
  void EnableOwner();

  // Called each time the window is about to become visible, after it was
  // centred on the screen.
  virtual void FormShow() {}
  // Called when the user closes the window from its title bar; the window
  // is then hidden.
  virtual void FormClose() {}
  // Escape closes the window as its title bar does, unless the window has
  // a way of its own.
  virtual void EscapePressed() { close(); }

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* owner_;
  TScreenCentring* centring_;
};

}  // namespace orvadel::platform
