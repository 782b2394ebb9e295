#include "platform/FontSizes.h"

#include <QFont>
#include <QVariant>
#include <QWidget>

namespace orvadel::platform {

void ApplyFontPixelSizes(QWidget& root) {
  auto apply = [](QWidget& widget) {
    bool ok = false;
    const int pixels = widget.property("fontPixelSize").toInt(&ok);
    if (!ok || pixels <= 0) return;
    QFont font = widget.font();
    font.setPixelSize(pixels);
    widget.setFont(font);
  };
  apply(root);
  // findChildren lists in creation order, parents before their children.
  for (QWidget* child : root.findChildren<QWidget*>()) apply(*child);
}

}  // namespace orvadel::platform
