// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/ParentFont.h"

#include <QFont>
#include <QWidget>

namespace orvadel::platform {

// Cuts a widget off from font inheritance by marking every attribute of its font as explicitly
// set, which leaves Qt none to fill in from the parent.
void SetOwnFont(QWidget& widget, QFont font) {
  font.setResolveMask(QFont::AllPropertiesResolved);
  widget.setFont(font);
}

void StopParentFont(QWidget& widget) {
  if (widget.testAttribute(Qt::WA_SetFont) && widget.font().resolveMask() == QFont::AllPropertiesResolved) return;
  SetOwnFont(widget, widget.font());
}

}  // namespace orvadel::platform
