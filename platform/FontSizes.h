// Font heights stored with a window layout.
#pragma once

#include <QObject>

class QWidget;

namespace orvadel::platform {

// Applies the pixel heights stored with a window layout: every widget with a
// "fontPixelSize" property gets its font set to that pixel size. Parents
// come before their children, so children that only inherit follow.
void ApplyFontPixelSizes(QWidget& root);

// While it lives, a widget's stored pixel height is applied the moment the
// layout gives it, before the next control is built. Edit fields measure
// their font as they are made; without this they would first be built in
// the desktop's font size, each such size costing a font look-up of its own.
class FontPixelSizesAsBuilt : public QObject {
 public:
  FontPixelSizesAsBuilt();
  ~FontPixelSizesAsBuilt() override;
  FontPixelSizesAsBuilt(const FontPixelSizesAsBuilt&) = delete;
  FontPixelSizesAsBuilt& operator=(const FontPixelSizesAsBuilt&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace orvadel::platform
