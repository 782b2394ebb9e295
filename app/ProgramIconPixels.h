// The program icon's bitmaps as pixels, generated at build time from
// resources/icons/MAINICON-<size>.png (app/icon_pixels.cpp).
#pragma once

#include <cstdint>

namespace orvadel {

struct IconBitmap {
  int size;                     // width and height
  const std::uint32_t* pixels;  // size * size ARGB (not premultiplied), row by row
};

extern const IconBitmap kProgramIconBitmaps[];
extern const int kProgramIconBitmapCount;

}  // namespace orvadel
