// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Hints: the short help texts shown over controls that have one.
#pragma once

#include <QString>

class QApplication;
class QWidget;

namespace orvadel::platform {

inline constexpr int kHintPause = 500;       // rest before the first hint
inline constexpr int kHintShortPause = 50;   // moving from one hint to the next
// Within this time of the last hint shown, moving to the next takes the
// short pause. (Hints themselves stay until they are no longer wanted.)
inline constexpr int kHintHidePause = 2500;

// The part of a hint text that is shown: up to the first "|".
QString ShortHint(const QString& hint);

// The window of the hint that shows, or nullptr: the one visible top-level
// tool-tip window while QToolTip says a tip shows. Hints are hidden at once
// through it.
QWidget* ShownHint();

// Takes over the display of hints for the whole application: text up to
// "|", just below the pointer, 2500 ms, and only while the program is the
// active application. The timing is OrvadelStyle's.
void InstallHints(QApplication& application);

}  // namespace orvadel::platform
