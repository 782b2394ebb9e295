// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/ProgramIcon.h"

#include <QDir>

namespace orvadel {

QIcon ProgramIcon() {
  QIcon icon;
  for (const QString& file : QDir(QStringLiteral(":/icons")).entryList(QDir::Files)) {
    icon.addFile(QStringLiteral(":/icons/") + file);
  }
  return icon;
}

}  // namespace orvadel
