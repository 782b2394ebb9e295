// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Title-bar buttons a window cannot use. The windows say which buttons they
// have in their flags (X11 passes them on as Motif hints), but window
// managers go by their own rules too (openbox offers minimising for every
// dialog, and draws a maximise button it has disabled), and Qt's own title
// bars on Wayland draw minimise, maximise and close for every window.
#pragma once

class QApplication;
class QWidget;

namespace orvadel::platform {

// A window of fixed size is never left maximised or full-screen, whichever
// title bar or key asked for it: the window goes back to its size at once.
// Its layout does not follow a larger window, which on Wayland would show
// it in a corner of the screen.
void KeepFixedWindowsUnmaximised(QApplication& application);

// A window that offers closing only under openbox too, which goes by the
// window's type rather than by its hints: it never takes the minimise button
// away from a dialog, whatever its Motif hints ask, but does from a toolbar.
// There alone the window becomes a toolbar. A toolbar there takes the focus
// when its title bar is clicked, not its inside: the window asks for the
// focus itself when clicked. To call before the window is first shown.
void OfferClosingOnly(QWidget& window);

// What Qt's own title bars on Wayland do to a window the window cannot do.
// They offer minimising for any window, and a minimised window is out of
// the program's reach there: Wayland tells the program nothing about it,
// has no request to bring it back, and weston shows no task bar (only its
// Super+Tab switcher brings the window back). A window that offers no
// minimise button and is minimised all the same is closed, as its close
// button would close it, so that its owner, which it keeps disabled, is not
// left waiting for a window the user cannot see. They
// offer maximising for any window too: a window of fixed size takes the
// size the compositor gives it for as long as the compositor holds it
// maximised (weston ends the connection of a program that answers with
// another size), and goes back to its own at once.
void KeepWaylandTitleBarsHarmless(QApplication& application);

}  // namespace orvadel::platform
