#include "app/ProgramIcon.h"

#include <QImage>
#include <QPixmap>

#include "app/ProgramIconPixels.h"

namespace orvadel {

QList<int> ProgramIconSizes() {
  QList<int> sizes;
  for (int i = 0; i < kProgramIconBitmapCount; ++i) sizes.append(kProgramIconBitmaps[i].size);
  return sizes;
}

QIcon ProgramIcon() {
  // Built from pixels compiled in: reading PNG files here would cost the
  // start-up a decoder run per size, and Qt would first look through every
  // image plugin installed.
  static const QIcon icon = [] {
    QIcon made;
    for (int i = 0; i < kProgramIconBitmapCount; ++i) {
      const IconBitmap& bitmap = kProgramIconBitmaps[i];
      const QImage image(reinterpret_cast<const uchar*>(bitmap.pixels), bitmap.size, bitmap.size,
                         bitmap.size * 4, QImage::Format_ARGB32_Premultiplied);
      made.addPixmap(QPixmap::fromImage(image));
    }
    return made;
  }();
  return icon;
}

}  // namespace orvadel
