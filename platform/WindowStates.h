// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Title-bar buttons a window cannot use. The windows say which buttons they
// have in their flags (X11 passes them on as Motif hints), but window
// managers go by their own rules too (openbox offers minimising for every
// dialog, and draws a maximise button it has disabled), and Qt's own title
// bars on Wayland draw minimise, maximise and close for every window.
#pragma once

class QApplication;

namespace orvadel::platform {

// A window of fixed size is never left maximised or full-screen, whichever
// title bar or key asked for it: the window goes back to its size at once.
// Its layout does not follow a larger window, which on Wayland would show
// it in a corner of the screen.
void KeepFixedWindowsUnmaximised(QApplication& application);

}  // namespace orvadel::platform
