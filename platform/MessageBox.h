// Modal message boxes of the application and the warning beep.
#pragma once

#include <QMessageBox>
#include <QString>

namespace orvadel::platform {

// Shows a modal box with one OK button. Before it opens, every enabled
// visible top-level window of the program is disabled and the active one
// remembered; afterwards exactly those are enabled again and the remembered
// one is activated. The failure box observer (FailureDisplay.h) sees it.
void ShowMessageBox(const QString& caption, const QString& text, QMessageBox::Icon icon);

// The warning beep for refused input.
void Beep();
// How many beeps the program has sounded since it started; lets tests see
// refused input without hearing it.
int BeepCount();

}  // namespace orvadel::platform
