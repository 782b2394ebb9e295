// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/ScreenFit.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/Guard.h"

namespace orvadel::platform {
namespace {

// Moves top-level windows back onto the screens when the screens or their available areas change.
// The screen signals all start one shared timer; its timeout gathers the available areas, works
// out a place for each window's frame and moves only those whose place differs. The placement
// itself is plain arithmetic on rectangles and touches no window.
std::int64_t Overlap(const QRect& a, const QRect& b) {
  const QRect common = a.intersected(b);
  return common.isEmpty() ? 0 : std::int64_t(common.width()) * common.height();
}

// Squared distance between the two rectangles' centres.
std::int64_t Distance(const QRect& a, const QRect& b) {
  const std::int64_t dx = std::int64_t(a.center().x()) - b.center().x();
  const std::int64_t dy = std::int64_t(a.center().y()) - b.center().y();
  return dx * dx + dy * dy;
}

int Clamped(int start, int size, int area_start, int area_size) {
  // Tested first, because std::clamp needs a lower bound that is not above the upper one.
  if (size >= area_size) return area_start;
  // In an area from 0 to 1920, a window 400 wide at 1800 goes to 1520.
  return std::clamp(start, area_start, area_start + area_size - size);
}

void FitWindows() {
  std::vector<QRect> areas;
  for (QScreen* screen : QGuiApplication::screens()) {
    if (!screen->availableGeometry().isEmpty()) areas.push_back(screen->availableGeometry());
  }
  if (areas.empty()) return;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    const Qt::WindowType type = window->windowType();
    if (!window->isWindow() || type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop) continue;
    const QRect frame = window->frameGeometry();
    const QPoint place = PlaceOnScreens(frame, areas);
    // For a top-level window move() sets the frame's corner, the same one the placement was worked
    // out for.
    if (place != frame.topLeft()) window->move(place);
  }
}

// Screens report a change in several steps (size, then the work area the
// window manager leaves); the windows are fitted once they are done.
class ScreenWatch : public QObject {
 public:
  explicit ScreenWatch(QGuiApplication& application) : QObject(&application) {
    timer_.setSingleShot(true);
    // Starting a pending timer again restarts it, so a run of signals handled before the event
    // loop reaches the timer costs one fitting.
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, [] { Guard(FitWindows); });
    for (QScreen* screen : QGuiApplication::screens()) Watch(screen);
    connect(&application, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
      Watch(screen);
      timer_.start();
    });
    connect(&application, &QGuiApplication::screenRemoved, this, [this] { timer_.start(); });
    connect(&application, &QGuiApplication::primaryScreenChanged, this, [this] { timer_.start(); });
  }

 private:
  void Watch(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, [this] { timer_.start(); });
    connect(screen, &QScreen::availableGeometryChanged, this, [this] { timer_.start(); });
  }

  QTimer timer_;
};

}  // namespace

QPoint PlaceOnScreens(const QRect& frame, const std::vector<QRect>& areas) {
  if (areas.empty()) return frame.topLeft();
  for (const QRect& area : areas) {
    if (area.contains(frame)) return frame.topLeft();
  }
  const QRect* best = &areas.front();
  // Below any real overlap, so that the first area is taken even when the frame overlaps none;
  // distance then decides between equal overlaps.
  std::int64_t best_overlap = -1;
  std::int64_t best_distance = std::numeric_limits<std::int64_t>::max();
  for (const QRect& area : areas) {
    const std::int64_t overlap = Overlap(frame, area);
    const std::int64_t distance = Distance(frame, area);
    if (overlap > best_overlap || (overlap == best_overlap && distance < best_distance)) {
      best = &area;
      best_overlap = overlap;
      best_distance = distance;
    }
  }
  return QPoint(Clamped(frame.x(), frame.width(), best->x(), best->width()),
                Clamped(frame.y(), frame.height(), best->y(), best->height()));
}

void KeepWindowsOnScreen(QGuiApplication& application) {
  // Goes null when the application deletes the watch, its child: a repeated call adds no second
  // watch, while a later application gets its own.
  static QPointer<ScreenWatch> watch;
  if (!watch) watch = new ScreenWatch(application);
}

}  // namespace orvadel::platform
