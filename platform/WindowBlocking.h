// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Windows blocked while another window of the program is in front of them:
// a secondary window over its owner, a failure box over every window.
#pragma once

class QWidget;

namespace orvadel::platform {

// Disables the window behind the blocking one. Qt drops the keyboard focus
// of a window it disables and nothing gives it back later, so the control
// that had the focus is remembered first.
//
// While blocked, the window can be neither used nor closed: when the window
// manager makes it the active window (a click on it, a click on its taskbar
// entry) the blocking window is brought forward with the keyboard focus
// instead, and a close request to it (its close box, Alt+F4, the window
// manager's WM_DELETE_WINDOW) is refused the same way.
void BlockWindow(QWidget& window, QWidget& blocker);

// Enables the window again and gives the focus back to the control that
// had it: at once when the window is active, otherwise as soon as the
// window becomes active.
void UnblockWindow(QWidget& window);

// The window that has to be dealt with before this one can be used again:
// the end of the chain of blocking windows (a failure box over an
// information window over the main window), or null when the window is not
// blocked.
QWidget* BlockingWindow(const QWidget& window);

// Makes the window transient for the owner's window, so that the window
// manager keeps it above the owner whatever is clicked, without making it a
// child widget of the owner (disabling the owner would disable it too).
// Creates both native windows if they do not exist yet.
void KeepAbove(QWidget& window, QWidget& owner);

}  // namespace orvadel::platform
