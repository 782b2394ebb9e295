// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/RegionalSettings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include "core/NumericText.h"
#include "platform/Guard.h"

namespace orvadel::platform {
namespace {

// Keeps the program's decimal separator in step with the environment: the locale variables give a
// locale, the locale its decimal point, and that goes into one global. The watcher repeats this at
// each locale change the application object receives.
class RegionalSettingsWatcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Qt forwards the change to every window as well; one reading suffices.
    if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance()) {
      Guard([] { ReadDecimalSeparator(); });
    }
    return false;
  }
};

}  // namespace

QLocale UserNumericLocale() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const QByteArray value = qgetenv(variable);
    if (value.isEmpty()) continue;
    // Stops rather than goes on: with LC_ALL=C and LANG=de_DE.UTF-8 the default below holds, since
    // LC_ALL outranks LANG.
    if (value == "C" || value == "POSIX") break;
    return QLocale(QString::fromLocal8Bit(value));
  }
  return QLocale(QLocale::Russian, QLocale::Russia);
}

char DecimalSeparatorOf(const QLocale& locale) {
  const QString point = locale.decimalPoint();
  // The result is a single char, so a separator outside ASCII, such as U+066B, gives way to the
  // point.
  if (point.size() == 1 && point.at(0).unicode() > 0 && point.at(0).unicode() < 0x80) {
    return static_cast<char>(point.at(0).unicode());
  }
  return '.';
}

void ReadDecimalSeparator() { orvadel::DecimalSeparator = DecimalSeparatorOf(UserNumericLocale()); }

void WatchRegionalSettings(QCoreApplication& application) {
  ReadDecimalSeparator();
  application.installEventFilter(new RegionalSettingsWatcher(&application));
}

}  // namespace orvadel::platform
