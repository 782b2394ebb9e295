// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Centring of windows on their screen, frame included.
#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QWindow>
#include <optional>

class QWidget;

namespace orvadel::platform {

// Places a window so that the whole window, with the frame the window
// manager puts around it, sits at the centre of its screen.
//
// The frame is known only once the window is mapped. Until then the frame
// last seen on any window of the program stands in for it (none at all for
// the program's first window); as soon as the window's own frame is known
// the window is moved to where that frame centres it. Later showings use the
// window's own frame from the start.
class TScreenCentring : public QObject {
 public:
  explicit TScreenCentring(QWidget& window);

  // Call while the window is about to be shown.
  void Centre();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PlaceWith(const QMargins& frame);

  QWidget& window_;
  // The window's own frame, once it was mapped.
  std::optional<QMargins> frame_;
  QMargins placed_with_;
  // The QWindow watched for the first exposure; looked at anew on every
  // showing, in case Qt made the window another one meanwhile.
  QPointer<QWindow> watched_;
};

}  // namespace orvadel::platform
