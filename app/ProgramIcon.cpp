#include "app/ProgramIcon.h"

#include <QImage>
#include <QPixmap>

#include "app/ProgramIconPixels.h"

namespace orvadel {

QIcon ProgramIcon() {
  // Built from pixels compiled in: reading PNG files here would cost the
  // start-up a decoder run per size, and Qt would first look through every
  // image plugin installed.
  static const QIcon icon = [] {
    QIcon made;
    for (int i = 0; i < kProgramIconBitmapCount; ++i) {
      const IconBitmap& bitmap = kProgramIconBitmaps[i];
      const QImage image(reinterpret_cast<const uchar*>(bitmap.pixels), bitmap.size, bitmap.size, bitmap.size * 4,
                         QImage::Format_ARGB32);
      // Kept in the format the X11 window icon is sent in: each window
      // hands its icon over twice as it is made, and needs no conversion.
      made.addPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
    }
    return made;
  }();
  return icon;
}

}  // namespace orvadel
