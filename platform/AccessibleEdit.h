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
// editable (Qt 6.4 calls every field editable).
void InstallEditAccessibility();

}  // namespace orvadel::platform
