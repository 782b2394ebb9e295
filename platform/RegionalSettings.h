// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The decimal separator of the user's regional settings.
#pragma once

#include <QLocale>

class QCoreApplication;

namespace orvadel::platform {

// The locale the user asked for numbers: LC_ALL, else LC_NUMERIC, else LANG.
// Where none is set, or the one set is the plain "C" or "POSIX" (what a
// fresh machine or a bare session has), the user chose nothing, and the
// program's own Russian locale holds, with its comma, which the program's
// texts and its answers to frequent questions speak of. Read from the
// environment each time it is called, so that a settings change is seen
// (Qt reads its system locale only once).
QLocale UserNumericLocale();

// The separator for a locale: its decimal point when that is one ASCII
// character, "." otherwise.
char DecimalSeparatorOf(const QLocale& locale);

// Sets orvadel::DecimalSeparator from UserNumericLocale().
void ReadDecimalSeparator();

// Reads the separator now and again whenever the application is told of a
// change of the regional settings (QEvent::LocaleChange).
void WatchRegionalSettings(QCoreApplication& application);

}  // namespace orvadel::platform
