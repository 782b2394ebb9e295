// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/OrvadelStyle.h"

#include "platform/Hints.h"

namespace orvadel::platform {

int OrvadelStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
  switch (hint) {
    case SH_ToolTip_WakeUpDelay:
      return kHintPause;
    case SH_ToolTip_FallAsleepDelay:
      return kHintHidePause;
    // The spin field's arrow buttons repeat after 400 ms, then every 100 ms.
    case SH_SpinBox_ClickAutoRepeatThreshold:
      return 400;
    case SH_SpinBox_ClickAutoRepeatRate:
      return 100;
    default:
      return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
}

}  // namespace orvadel::platform
