#include "platform/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QtGlobal>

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
