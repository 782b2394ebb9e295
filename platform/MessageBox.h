// Modal message boxes of the application and the warning beep.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

namespace orvadel::platform {

// Shows a modal box with one OK button. Before it opens, every enabled
// visible top-level window of the program is disabled and the active one
// remembered; afterwards exactly those are enabled again and the remembered
// one is activated. Every box the program shows is a failure box, which the
// observer below sees.
void ShowMessageBox(const QString& caption, const QString& text, QMessageBox::Icon icon);

// Test seam: called with each failure box once it is open and running its
// own loop; the observer may inspect it and close it (box.button(Ok)->click()).
// Without an observer the box waits for the user.
using FailureBoxObserver = std::function<void(QMessageBox& box)>;
void SetFailureBoxObserver(FailureBoxObserver observer);

// How many failure boxes are open right now (nested boxes count each).
int OpenFailureBoxes();

// The warning beep for refused input.
void Beep();
// How many beeps the program has sounded since it started; lets tests see
// refused input without hearing it.
int BeepCount();

}  // namespace orvadel::platform
