// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// What a screen reader reads of the program's edit fields.
#pragma once

namespace orvadel::platform {

// Gives every QLineEdit of the program an accessible interface of ours.
// Qt's own (in 6.4 as in 6.8) answers the question for the text attributes
// at an offset with an empty run, from that offset to itself. Orca 43 joins
// those runs to split a line by language, and so ends the line one
// character early: Tab to a field holding "120" reads "120 selected", then
// "12 selected" (Orca 48 reads the line otherwise). Ours reports the
// field's text as one run. Everything else is as Qt's: the role, name,
// description, value and text, the caret and selection, editing, and the
// states, except that a field the user cannot change is read-only and not
// editable (Qt 6.4 calls every field editable), and that ours answers the
// question for the character, word or line at, before or after an offset
// itself: Qt 6.4's answer never returns for a word or sentence at the end
// of the text, so the first Ctrl+Left from the end of a field under Orca
// froze the whole program (Qt 6.8's returns). The spin box's text is its
// inner field's, so it answers through ours too. A field's selection and
// caret are reported only once the field has the focus (see SendInOrder).
//
// When Qt older than 6.8 is no longer supported, the answers for offsets
// may go back to Qt's, once Qt's pass the table of them in
// tst_accessibility; the one attribute run stays while Orca 43 does.
void InstallEditAccessibility();

}  // namespace orvadel::platform
