// What a screen reader reads of the program's edit fields.
#pragma once

namespace orvadel::platform {

// Gives every QLineEdit of the program an accessible interface of ours.
// Qt's own (6.4 and 6.8) answers a question for the text attributes at an
// offset with an empty run, from that offset to itself; Orca joins those
// runs to split a line by language and so ends the line one character
// early: Tab to a field holding "120" reads it, then "12 selected". Ours
// reports the field's text as one run. Everything else stays as Qt's: the
// role, name, description, value and text, the caret and selection, and the
// states, except that a field the user cannot change is read-only and not
// editable (Qt 6.4 calls every field editable).
void InstallEditAccessibility();

}  // namespace orvadel::platform
