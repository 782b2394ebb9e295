// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Pasting into edit fields: a paste reads as it looks, and never loses the
// field's text.
//
// A number copied from a spreadsheet cell, a line selected by triple-click
// or a web page brings along what does not show: a line break, a tab, a
// no-break space, the minus sign U+2212 drawn like "-". The field would
// show "0,5" and refuse it. A paste therefore takes the first line that
// holds anything but white space, without the white space around it, and
// with U+2212 turned into "-"; what is typed is read exactly as typed.
//
// Qt's own paste takes an empty text for a clipboard it could not read (its
// owner died or did not answer in time) and replaces the selection with it,
// erasing what was selected; its X11 clipboard also asks a silent owner up
// to three times. That part is a workaround, and can go once every Qt the
// program is built with (today Debian 12's 6.4 and Debian 13's 6.8) leaves
// the selection alone when the clipboard could not be read and waits for a
// silent owner once: e2e.failed_paste shows both. The paste's clean-up
// stays whatever Qt does.
#pragma once

#include <QString>

class QApplication;
class QLineEdit;

namespace orvadel::platform {

// Takes over every paste into an editable field of the application, by the
// paste keys and by the field's context menu: only a text that came back
// replaces the selection, and an owner that does not answer keeps the
// window waiting once for Qt's X11 clipboard timeout (5 s, fixed in Qt),
// not three times. A long text replaces the field's text as a whole and
// cannot be undone: the field's undo history would keep every character
// of every such paste. A long text dropped onto a field from elsewhere is
// inserted the same way.
void KeepTextOnFailedPaste(QApplication& application);

// One such paste into the field.
void PasteKeepingText(QLineEdit& field);

// The text a paste of `text` inserts: its first line with anything but
// white space in it, without the white space at its ends (Unicode's spaces,
// tabs, the zero-width ones), each U+2212 turned into "-". Empty when the
// text holds nothing else.
QString PastedText(const QString& text);

}  // namespace orvadel::platform
