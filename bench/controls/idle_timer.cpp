// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Baseline for the marquee's CPU benchmark: a shown window, 330 x 213 like
// the About window, and a 10 ms QTimer that does nothing. What an animating
// marquee costs beyond this program is the cost of drawing its frames.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("idle timer"));
  window.resize(330, 213);
  window.show();
  QTimer ticker;
  long ticks = 0;
  QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
  ticker.start(10);
  return app.exec();
}
