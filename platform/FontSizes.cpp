// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/FontSizes.h"

#include <QFont>
#include <QVariant>
#include <QWidget>

namespace orvadel::platform {
namespace {

constexpr char kProperty[] = "fontPixelSize";

void ApplyStoredPixelSize(QWidget& widget) {
  bool ok = false;
  const int pixels = widget.property(kProperty).toInt(&ok);
  // A missing or non-numeric property leaves the font alone. A font sized in points reports -1
  // here, so it never passes for already set.
  if (!ok || pixels <= 0 || widget.font().pixelSize() == pixels) return;
  QFont font = widget.font();
  font.setPixelSize(pixels);
  widget.setFont(font);
}

}  // namespace

void ApplyFontPixelSizes(QWidget& root) {
  ApplyStoredPixelSize(root);
  // findChildren lists in creation order, parents before their children.
  for (QWidget* child : root.findChildren<QWidget*>()) ApplyStoredPixelSize(*child);
}

}  // namespace orvadel::platform
