// Pasting into edit fields without losing their text. Qt's own paste takes
// an empty text for a clipboard it could not read (its owner died or did not
// answer in time) and replaces the selection with it, erasing what was
// selected.
#pragma once

class QApplication;
class QLineEdit;

namespace orvadel::platform {

// Takes over every paste into an editable field of the application, by the
// paste keys and by the field's context menu: only a text that came back
// replaces the selection, and an owner that does not answer keeps the
// window waiting once for Qt's X11 clipboard timeout (5 s, fixed in Qt),
// not three times. A long text replaces the field's text as a whole and
// cannot be undone: the field's undo history would keep every character
// of every such paste.
void KeepTextOnFailedPaste(QApplication& application);

// One such paste into the field.
void PasteKeepingText(QLineEdit& field);

}  // namespace orvadel::platform
