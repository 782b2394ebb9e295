// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The application style: the platform's own look, with the hint timing and
// the spin field's repeat.
#pragma once

#include <QProxyStyle>

namespace orvadel::platform {

class OrvadelStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace orvadel::platform
