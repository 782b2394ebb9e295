// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/Orvadel.h"
#include "app/ProgramIcon.h"
#include "platform/Application.h"

namespace {

// The largest window, the main one: its 551 x 350 form with the menu bar
// above it, and room for a window manager's title bar and borders.
const orvadel::platform::WindowSize kLargestWindow{QSize(551, 350 + 19), QSize(2, 30)};

}  // namespace

int main(int argc, char** argv) {
  return orvadel::platform::RunApplication(
      argc, argv,
      [] {
        orvadel::platform::SetApplicationTitle(QStringLiteral("Orvadel"));
        QApplication::setWindowIcon(orvadel::ProgramIcon());
        return std::unique_ptr<QWidget>(orvadel::CreateMainForm().release());
      },
      kLargestWindow);
}
