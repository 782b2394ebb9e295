/*
 * Turns the height kept in a widget's dynamic property into its font's pixel size, either over a
 * finished tree in one pass or, through an application-wide event filter, as each property is set.
 */
#include "platform/FontSizes.h"

#include <QCoreApplication>
#include <QDynamicPropertyChangeEvent>
#include <QFont>
#include <QVariant>
#include <QWidget>

namespace orvadel::platform {
namespace {

constexpr char kProperty[] = "fontPixelSize";

void ApplyStoredPixelSize(QWidget& widget) {
  bool ok = false;
  const int pixels = widget.property(kProperty).toInt(&ok);
  // A missing or non-numeric property leaves the font alone. A font sized in points reports -1
  // here, so it never passes for already set.
  if (!ok || pixels <= 0 || widget.font().pixelSize() == pixels) return;
  QFont font = widget.font();
  font.setPixelSize(pixels);
  widget.setFont(font);
}

}  // namespace

void ApplyFontPixelSizes(QWidget& root) {
  ApplyStoredPixelSize(root);
  // findChildren lists in creation order, parents before their children.
  for (QWidget* child : root.findChildren<QWidget*>()) ApplyStoredPixelSize(*child);
}

// The application object must exist before this filter and outlive it, since the destructor uses
// it too.
FontPixelSizesAsBuilt::FontPixelSizesAsBuilt() { QCoreApplication::instance()->installEventFilter(this); }

FontPixelSizesAsBuilt::~FontPixelSizesAsBuilt() { QCoreApplication::instance()->removeEventFilter(this); }

bool FontPixelSizesAsBuilt::eventFilter(QObject* watched, QEvent* event) {
  // A layout sets a widget's font first and its stored height right after.
  if (event->type() == QEvent::DynamicPropertyChange &&
      static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == kProperty && watched->isWidgetType()) {
    ApplyStoredPixelSize(*static_cast<QWidget*>(watched));
  }
  // The widget still receives the event.
  return false;
}

}  // namespace orvadel::platform
