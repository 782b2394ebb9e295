// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Checks and fixtures that more than one control's tests need.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QTest>
#include <QWidget>
#include <initializer_list>

#include "controls/Marquee.h"
#include "controls/MarqueeState.h"
#include "core/Types.h"
#include "platform/Colors.h"
#include "tests/controls/PixelProbe.h"

namespace orvadel::controls::test {

// The marquees' shared animation state, taken when made, put back by
// Restore(), so that one marquee's run can be replayed by another.
struct SharedState : TMarqueeState::TSnapshot {
  SharedState() : TSnapshot(SharedMarqueeState().Snapshot()) {}
  void Restore() const { SharedMarqueeState().Restore(*this); }
};

// Whether `action` raises the integer-overflow failure, with its message.
template <class Action>
bool RaisesIntOverflow(Action&& action) {
  try {
    action();
  } catch (const EIntOverflow& failure) {
    return failure.Message() == "Integer overflow";
  }
  return false;
}

// A role's colour in a palette whose Active and Inactive groups show one
// colour and the Disabled group another, so that a picture tells which group
// a control drew from.
struct GroupColours {
  QPalette::ColorRole role;
  QColor active;
  QColor disabled;
};

inline void SetGroupColours(QWidget& window, std::initializer_list<GroupColours> colours) {
  QPalette palette = window.palette();
  for (const GroupColours& c : colours) {
    for (auto group : {QPalette::Active, QPalette::Inactive}) palette.setColor(group, c.role, c.active);
    palette.setColor(QPalette::Disabled, c.role, c.disabled);
  }
  window.setPalette(palette);
}

// A change of any font attribute, the colour included, makes the font the
// control's own: a change of its window's font no longer reaches it. The
// rows name the attribute changed.
inline void FontChangeRows() {
  QTest::addColumn<QString>("change");
  QTest::newRow("colour") << "colour";
  QTest::newRow("pixel size") << "pixel size";
}

template <class Control>
void CheckFontChangeStopsParentFont() {
  QFETCH(QString, change);
  QWidget window;
  window.setFont(TestFont(10));
  auto* control = new Control(&window);
  window.setFont(TestFont(12));
  QCOMPARE(control->font().pixelSize(), 12);
  if (change == "colour") {
    control->setFontColor(platform::clBlack);
  } else {
    control->setFontPixelSize(13);
  }
  const int own = control->font().pixelSize();
  QFont bigger = TestFont(16);
  bigger.setItalic(true);
  window.setFont(bigger);
  QCOMPARE(control->font().pixelSize(), own);
  QVERIFY(!control->font().italic());
}

}  // namespace orvadel::controls::test
