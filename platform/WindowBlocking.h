// Windows blocked while another window of the program is in front of them:
// a secondary window over its owner, a failure box over every window.
#pragma once

class QWidget;

namespace orvadel::platform {

// Disables the window. Qt drops the keyboard focus of a window it disables
// and nothing gives it back later, so the control that had the focus is
// remembered first.
void BlockWindow(QWidget& window);

// Enables the window again and gives the focus back to the control that
// had it: at once when the window is active, otherwise as soon as the
// window becomes active.
void UnblockWindow(QWidget& window);

// Makes the window transient for the owner's window, so that the window
// manager keeps it above the owner whatever is clicked, without making it a
// child widget of the owner (disabling the owner would disable it too).
// Creates both native windows if they do not exist yet.
void KeepAbove(QWidget& window, QWidget& owner);

}  // namespace orvadel::platform
