// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/SecondaryForm.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QShowEvent>

#include "platform/Announcer.h"
#include "platform/ButtonKeys.h"
#include "platform/Centring.h"
#include "platform/FontSizes.h"
#include "platform/Guard.h"
#include "platform/WindowBlocking.h"
#include "platform/WindowStates.h"

namespace orvadel::platform {
namespace {

// Lives among the owner's QObject children and takes the window with it.
class OwnedWindow : public QObject {
 public:
  OwnedWindow(QObject* owner, QWidget* window) : QObject(owner), window_(window) {}
  ~OwnedWindow() override { delete window_.data(); }

 private:
  QPointer<QWidget> window_;
};

// A plain top-level QWidget is announced as a mere client area; a window the
// user has to close before going on is announced by its caption, as an
// alert: a screen reader then reads all its texts as it opens
// (ReadWholeWhenOpened), where a dialog's short ones would be passed over.
QAccessibleInterface* SecondaryFormAccessibleFactory(const QString& class_name, QObject* object) {
  if (class_name != QLatin1String(TSecondaryForm::staticMetaObject.className())) return nullptr;
  auto* form = qobject_cast<TSecondaryForm*>(object);
  return form ? new QAccessibleWidget(form, QAccessible::AlertMessage) : nullptr;
}

}  // namespace

TSecondaryForm::TSecondaryForm(QWidget* owner)
    // A dialog-type window: only those does the window manager keep above
    // their owner (X11 records the link for them alone), and like an owned
    // window they stay out of the taskbar.
    : QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::CustomizeWindowHint),
      owner_(owner),
      centring_(new TScreenCentring(*this)) {
  static const bool factory_installed = [] {
    QAccessible::installFactory(&SecondaryFormAccessibleFactory);
    return true;
  }();
  (void)factory_installed;
  new OwnedWindow(owner, this);
  KeepAbove(*this, *owner);
  OfferClosingOnly(*this);
}

TSecondaryForm::~TSecondaryForm() = default;

void TSecondaryForm::FormLoaded() {
  ApplyFontPixelSizes(*this);
  // Window managers offer maximising and minimising for any window that
  // can be resized, whatever its title-bar hints say; the layout does not
  // follow a resized window anyway.
  setFixedSize(size());
  PressButtonsByReturn(*this);
}

void TSecondaryForm::ShowOver() {
  BlockWindow(*owner_, *this);
  show();
  raise();
  activateWindow();
}

void TSecondaryForm::HideAndEnableOwner() {
  hide();
  EnableOwner();
}

void TSecondaryForm::EnableOwner() { UnblockWindow(*owner_); }

void TSecondaryForm::showEvent(QShowEvent* event) {
  Guard([&] {
    if (!event->spontaneous()) {
      centring_->Centre();
      FormShow();
      ReadWholeWhenOpened(*this, ShownTexts(*this));
    }
  });
}

void TSecondaryForm::closeEvent(QCloseEvent* event) {
  event->accept();
  Guard([this] { FormClose(); });
}

void TSecondaryForm::keyPressEvent(QKeyEvent* event) {
  if (!event->matches(QKeySequence::Cancel)) return QWidget::keyPressEvent(event);
  event->accept();
  Guard([this] { EscapePressed(); });
}

}  // namespace orvadel::platform
