// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QtGlobal>
#include <algorithm>
#include <tuple>
#include <vector>

namespace orvadel::platform {

namespace {

// A notification: a screen reader speaks its name when it is shown, without
// taking the focus to it.
QAccessibleInterface* NotificationFactory(const QString& class_name, QObject* object) {
  if (class_name != QLatin1String(TAnnouncer::staticMetaObject.className())) return nullptr;
  return new QAccessibleWidget(static_cast<TAnnouncer*>(object), QAccessible::Notification);
}

}  // namespace

TAnnouncer::TAnnouncer(QWidget& window) : QWidget(&window) {
  static const bool installed = (QAccessible::installFactory(NotificationFactory), true);
  (void)installed;
  setObjectName(QStringLiteral("Announcer"));
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // One pixel in the corner, of which nothing is drawn: the window's own
  // background shows through.
  setGeometry(0, 0, 1, 1);
  show();
}

void TAnnouncer::Say(const QString& message) {
  setAccessibleName(message);
  QAccessibleEvent event(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&event);
}

QString ShownTexts(const QWidget& window) {
  std::vector<std::tuple<int, int, QString>> found;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(&window)) continue;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface || iface->role() != QAccessible::StaticText) continue;
    const QString name = iface->text(QAccessible::Name).trimmed();
    if (name.isEmpty()) continue;
    const QPoint at = widget->mapTo(&window, QPoint(0, 0));
    found.emplace_back(at.y(), at.x(), name);
  }
  std::sort(found.begin(), found.end());
  // One after the other, each ending as a sentence ends (so that the
  // reader pauses), unless the next goes on with a small letter: a
  // sentence that runs over two labels stays one.
  QString texts;
  for (std::size_t i = 0; i < found.size(); ++i) {
    const QString& text = std::get<2>(found[i]);
    if (!texts.isEmpty()) texts += QLatin1Char(' ');
    texts += text;
    const bool goes_on = i + 1 < found.size() && std::get<2>(found[i + 1]).front().isLower();
    if (!goes_on && !QStringLiteral(".!?:").contains(text.back())) texts += QLatin1Char('.');
  }
  return texts;
}

void ReadWholeWhenOpened(QWidget& window, const QString& texts) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  window.setAccessibleDescription(texts);
#else
  (void)window;
  (void)texts;
#endif
}

void Announce(QWidget& window, const QString& message) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  QAccessibleAnnouncementEvent event(&window, message);
  QAccessible::updateAccessibility(&event);
#else
  auto* announcer = window.findChild<TAnnouncer*>(QString(), Qt::FindDirectChildrenOnly);
  if (!announcer) announcer = new TAnnouncer(window);
  announcer->Say(message);
#endif
}

}  // namespace orvadel::platform
