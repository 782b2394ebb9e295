// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Spoken messages for a screen reader that neither move the keyboard focus
// nor change what the screen shows.
#pragma once

#include <QAccessible>
#include <QString>
#include <QWidget>

namespace orvadel::platform {

// Has the screen reader say the message once, now, in the window's voice:
// the focus stays where it is and no pixel of the window changes. Saying the
// same message again speaks it again.
void Announce(QWidget& window, const QString& message);

// Qt 6.8 sends the message as an announcement. Before it, the message goes
// out as a notification: this child of the window, which paints nothing and
// takes neither the focus nor the mouse, carries it as its accessible name
// and reports itself shown, and screen readers speak a notification that
// appears. Q_OBJECT gives it a class name of its own, the one its
// accessible interface is chosen by.
//
// When Qt older than 6.8 is no longer supported, TAnnouncer goes and
// Announce sends the announcement alone.
// The texts a window shows, as a screen reader names them, in reading
// order: top to bottom, and left to right on one line. Every static text
// counts (labels, raised labels, the marquee); buttons and fields do not,
// since they are read as the focus reaches them.
QString ShownTexts(const QWidget& window);

// Has a screen reader read every text of the window when it opens, each
// once; call it each time before the window is shown, on a window whose
// accessible role is an alert (a secondary form's, a failure box's). Orca
// reads a dialog's labels only when they have three words or more; of an
// alert, Orca 43 reads every label, and Orca 48 its description in their
// place when it has one. So with Qt 6.8 (Debian 13, Orca 48) the window's
// texts become its description, while with Qt 6.4 (Debian 12, Orca 43),
// where Orca would read them twice, they stay its labels alone. When Qt
// older than 6.8 is no longer supported, the description is set always.
void ReadWholeWhenOpened(QWidget& window, const QString& texts);

class TAnnouncer : public QWidget {
  Q_OBJECT
 public:
  explicit TAnnouncer(QWidget& window);

  void Say(const QString& message);
};

}  // namespace orvadel::platform
