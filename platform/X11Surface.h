// Pictures held by the X server and put on a native window with one copy
// each: a control renders what it shows into a strip once, uploads it, and
// then shows a frame by naming which columns of the strip it takes. The copy
// happens inside the server in one request, so the window never shows a
// half-drawn frame, and the process sends a few dozen bytes a frame instead
// of repainting and flushing the picture.
//
// Only on the xcb platform, for a native window whose visual the strip's
// 32-bit RGB pixels fit; elsewhere Available() says no and the control keeps
// drawing through Qt.
#pragma once

#include <QImage>
#include <cstdint>
#include <initializer_list>

class QWidget;

namespace orvadel::platform {

class X11Surface {
 public:
  X11Surface() = default;
  ~X11Surface();
  X11Surface(const X11Surface&) = delete;
  X11Surface& operator=(const X11Surface&) = delete;

  // Whether frames can go this way on the running platform at all.
  static bool PlatformAvailable();

  // Uploads `strip` (device pixels; any format, converted to RGB32) for the
  // native window of `widget`. False, and nothing held, when the window or
  // its visual does not allow it.
  bool Upload(QWidget& widget, const QImage& strip);
  bool Holds(const QWidget& widget) const;
  void Release();

  // A frame made of runs of strip columns, full height, side by side from
  // the left; a single run is copied straight onto the window, several are
  // put together in a pixmap of the server's first. (x, y) is the frame's
  // place on the window, all in device pixels.
  struct Run {
    int StripX = 0;
    int Width = 0;
  };
  void Show(std::initializer_list<Run> runs, int x, int y);

 private:
  void* connection_ = nullptr;  // xcb_connection_t*
  std::uint32_t window_ = 0;
  std::uint32_t strip_ = 0;
  std::uint32_t frame_ = 0;
  std::uint32_t gc_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace orvadel::platform
