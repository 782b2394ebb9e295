// Spoken messages for a screen reader that neither move the keyboard focus
// nor change what the screen shows.
#pragma once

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
class TAnnouncer : public QWidget {
  Q_OBJECT
 public:
  explicit TAnnouncer(QWidget& window);

  void Say(const QString& message);
};

}  // namespace orvadel::platform
