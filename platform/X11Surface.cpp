/*
 * Keeps a strip of pixels in a server-side pixmap and copies column runs of it onto a native
 * window. Upload drops whatever was held, checks that the window takes the pixels unconverted,
 * then creates the pixmaps and graphics context and sends the rows. Show afterwards issues only
 * copy requests against those ids, using the second pixmap as scratch space for frames of several
 * runs. Until an Upload succeeds, Show does nothing, because the connection is stored only once
 * the checks have passed.
 */
#include "platform/X11Surface.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <memory>

namespace orvadel::platform {

namespace {

xcb_connection_t* Connection() {
  auto* app = qGuiApp;
  if (!app || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// xcb hands out replies allocated with malloc, so they are released with free, not delete.
template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// Whether RGB32 pixels, as QImage keeps them, are this window's pixels: a
// true-colour visual with 8-bit red, green and blue in the low 24 bits,
// 32 bits per pixel, least significant byte first.
bool TakesRgb32(xcb_connection_t* c, xcb_window_t window, std::uint8_t& depth) {
  // With no error pointer passed, a failed request simply yields a null reply, tested below.
  ReplyPtr<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr),
                                              &std::free);
  ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr), &std::free);
  if (!geometry || !attributes) return false;
  depth = geometry->depth;
  if (depth != 24 && depth != 32) return false;
  const xcb_setup_t* setup = xcb_get_setup(c);
  if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
  bool format_fits = false;
  for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f)) {
    // Padding to 32 bits adds no filler at 32 bits per pixel: 100 pixels take 400 bytes a row, as
    // in QImage.
    if (f.data->depth == depth) format_fits = f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
  }
  if (!format_fits) return false;
  for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s)) {
    for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d)) {
      for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
        if (v.data->visual_id != attributes->visual) continue;
        return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v.data->red_mask == 0xFF0000u &&
               v.data->green_mask == 0xFF00u && v.data->blue_mask == 0xFFu;
      }
    }
  }
  return false;
}

}  // namespace

X11Surface::~X11Surface() { Release(); }

bool X11Surface::PlatformAvailable() { return Connection() != nullptr; }

bool X11Surface::Holds(const QWidget& widget) const {
  // internalWinId() reads the id without creating a window. A recreated native window has a new id
  // and no longer matches.
  return strip_ != 0 && widget.testAttribute(Qt::WA_WState_Created) && widget.internalWinId() == window_;
}

void X11Surface::Release() {
  auto* c = static_cast<xcb_connection_t*>(connection_);
  // The connection goes with the application; what it held goes with it.
  if (c && Connection() == c) {
    if (frame_) xcb_free_pixmap(c, frame_);
    if (strip_) xcb_free_pixmap(c, strip_);
    if (gc_) xcb_free_gc(c, gc_);
    xcb_flush(c);
  }
  // Cleared even when the connection is gone, so a second Release finds nothing to free.
  connection_ = nullptr;
  window_ = strip_ = frame_ = gc_ = 0;
  width_ = height_ = 0;
}

bool X11Surface::Upload(QWidget& widget, const QImage& strip) {
  // Comes before the checks, so every early return leaves nothing held.
  Release();
  xcb_connection_t* c = Connection();
  if (!c || strip.isNull() || !widget.testAttribute(Qt::WA_NativeWindow)) return false;
  const auto window = static_cast<xcb_window_t>(widget.winId());
  std::uint8_t depth = 0;
  if (window == 0 || !TakesRgb32(c, window, depth)) return false;

  const QImage pixels = strip.convertToFormat(QImage::Format_RGB32);
  // Copies address the strip with 16-bit coordinates.
  if (pixels.width() > 0x7FFF || pixels.height() > 0x7FFF) return false;
  connection_ = c;
  window_ = window;
  width_ = pixels.width();
  height_ = pixels.height();
  strip_ = xcb_generate_id(c);
  // The pixmap takes the window's depth, since the server rejects copies between different depths.
  xcb_create_pixmap(c, depth, strip_, window, static_cast<std::uint16_t>(width_), static_cast<std::uint16_t>(height_));
  gc_ = xcb_generate_id(c);
  // No GraphicsExpose or NoExpose event for every copy.
  const std::uint32_t no_exposures = 0;
  xcb_create_gc(c, gc_, strip_, XCB_GC_GRAPHICS_EXPOSURES, &no_exposures);
  frame_ = xcb_generate_id(c);
  xcb_create_pixmap(c, depth, frame_, window, static_cast<std::uint16_t>(width_), static_cast<std::uint16_t>(height_));

  // As many rows per request as the server takes.
  const std::uint32_t row_bytes = static_cast<std::uint32_t>(pixels.bytesPerLine());
  // The request length counts 4-byte units; the 64 bytes leave room for the request header.
  const std::uint32_t max_bytes = xcb_get_maximum_request_length(c) * 4u - 64u;
  // If 262076 bytes fit and a row has 4000, this gives 65 rows; a height of 100 goes as 65 and 35.
  // At least one row keeps the loop advancing.
  const int rows_per_request = std::max<int>(1, static_cast<int>(max_bytes / row_bytes));
  for (int y = 0; y < height_; y += rows_per_request) {
    const int rows = std::min(rows_per_request, height_ - y);
    xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, strip_, gc_, static_cast<std::uint16_t>(width_),
                  static_cast<std::uint16_t>(rows), 0, static_cast<std::int16_t>(y), 0, depth, row_bytes * rows,
                  pixels.constScanLine(y));
  }
  xcb_flush(c);
  return true;
}

void X11Surface::Show(std::initializer_list<Run> runs, int x, int y) {
  auto* c = static_cast<xcb_connection_t*>(connection_);
  if (!c || runs.size() == 0) return;
  const auto h = static_cast<std::uint16_t>(height_);
  if (runs.size() == 1) {
    xcb_copy_area(c, strip_, window_, gc_, static_cast<std::int16_t>(runs.begin()[0].StripX), 0,
                  static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                  static_cast<std::uint16_t>(runs.begin()[0].Width), h);
  } else {
    // Runs {90, 10} and {0, 30} land at columns 0 and 10, leaving left at 40. The widths together
    // must fit width_, as frame_ is no wider.
    int left = 0;
    for (const Run& run : runs) {
      xcb_copy_area(c, strip_, frame_, gc_, static_cast<std::int16_t>(run.StripX), 0, static_cast<std::int16_t>(left),
                    0, static_cast<std::uint16_t>(run.Width), h);
      left += run.Width;
    }
    // Copies only the columns just filled, so remains of a wider earlier frame stay off the
    // window.
    xcb_copy_area(c, frame_, window_, gc_, 0, 0, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                  static_cast<std::uint16_t>(left), h);
  }
  // xcb buffers requests; without the flush the frame could appear late.
  xcb_flush(c);
}

}  // namespace orvadel::platform
