// The application's failure display: one modal box captioned with the
// title, error icon and one OK button, the program's other windows disabled
// while it is open.
#pragma once

#include <QString>
#include <functional>
#include <string>

class QMessageBox;

namespace orvadel::platform {

// The text the box shows for a failure message: a period is appended when
// the message is not empty and its last byte's code is above that of ".".
QString FailureBoxText(const std::string& message);

// Shows one failure box with the given text and returns once it is closed.
void ShowFailureBox(const QString& text);

// Test seam: called with each failure box once it is open and running its
// own loop; the observer may inspect it and close it (box.button(Ok)->click()).
// Without an observer the box waits for the user.
using FailureBoxObserver = std::function<void(QMessageBox& box)>;
void SetFailureBoxObserver(FailureBoxObserver observer);

// How many failure boxes are open right now (nested boxes count each).
int OpenFailureBoxes();

}  // namespace orvadel::platform
