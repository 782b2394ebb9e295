// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Modal message boxes of the application and the warning beep.
#pragma once

#include <QFontMetrics>
#include <QMessageBox>
#include <QString>
#include <functional>
#include <optional>

namespace orvadel::platform {

// The part of a box's text that quotes a text of the user's, in UTF-16
// code units.
struct QuotedText {
  qsizetype begin = 0;
  qsizetype size = 0;
};

// Shows a modal box with one OK button. Before it opens, every enabled
// visible top-level window of the program is disabled and the active one
// remembered; afterwards exactly those are enabled again and the remembered
// one is activated. Every box the program shows is a failure box, which the
// observer below sees.
//
// The text is shown as plain text. A quoted user text is drawn as
// DrawnBoxText gives it, and a screen reader reads the whole text as
// SpokenBoxText gives it.
void ShowMessageBox(const QString& caption, const QString& text, QMessageBox::Icon icon,
                    std::optional<QuotedText> quoted = std::nullopt);

// The text a box was opened with, before it was fitted for drawing; what
// QMessageBox::text() answers is what the box draws.
QString GivenText(const QMessageBox& box);

// What the box draws: a sentence read left to right, the quoted text in it
// with its control characters written as code points, isolated for
// direction so that it cannot reorder the rest of the sentence, and elided in its middle when it is wider than `quote_width`
// pixels in `metrics`, so that the sentence's end is always seen.
QString DrawnBoxText(const QString& text, std::optional<QuotedText> quoted, const QFontMetrics& metrics,
                     int quote_width);
// What a screen reader gets: the whole text, the quoted text's control
// characters written as code points (NUL would end the text on the accessibility bus).
QString SpokenBoxText(const QString& text, std::optional<QuotedText> quoted);
// The widest a quoted text is drawn on a screen of this width.
int QuoteWidthLimit(int screen_width, const QFontMetrics& metrics);

// Test seam: called with each failure box once it is open and running its
// own loop; the observer may inspect it and close it (box.button(Ok)->click()).
// Without an observer the box waits for the user.
using FailureBoxObserver = std::function<void(QMessageBox& box)>;
void SetFailureBoxObserver(FailureBoxObserver observer);

// How many failure boxes are open right now (nested boxes count each).
int OpenFailureBoxes();

// The warning beep for refused input.
void Beep();
// How many beeps the program has sounded since it started; lets tests see
// refused input without hearing it.
int BeepCount();

}  // namespace orvadel::platform
