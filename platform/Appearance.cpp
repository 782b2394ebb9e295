// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/Appearance.h"

#include <dlfcn.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QByteArray>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QPalette>
#include <QStyleHints>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Colors.h"

namespace orvadel::platform {
namespace {

DesktopAppearance& State() {
  static DesktopAppearance state;
  return state;
}

// --- GNOME's settings --------------------------------------------------------

struct GnomeSettings {
  std::optional<bool> dark;
  bool high_contrast = false;
  bool animations = true;
  double text_scale = 1.0;
};

// GSettings through the GIO the system has, opened when first asked: the
// program links no GLib of its own, and where GNOME's schemas are not
// installed there is nothing to read.
class Gio {
 public:
  Gio() {
    handle_ = dlopen("libgio-2.0.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (!handle_) return;
    Bind(source_default_, "g_settings_schema_source_get_default");
    Bind(lookup_, "g_settings_schema_source_lookup");
    Bind(has_key_, "g_settings_schema_has_key");
    Bind(schema_unref_, "g_settings_schema_unref");
    Bind(settings_new_, "g_settings_new_full");
    Bind(get_boolean_, "g_settings_get_boolean");
    Bind(get_double_, "g_settings_get_double");
    Bind(get_string_, "g_settings_get_string");
    Bind(free_, "g_free");
    Bind(object_unref_, "g_object_unref");
  }
  Gio(const Gio&) = delete;
  Gio& operator=(const Gio&) = delete;
  // Kept loaded: GLib's types, once registered, cannot be unloaded.

  // One schema's settings, or nothing when GIO or the schema is missing.
  class Schema {
   public:
    Schema(const Gio& gio, const char* id) : gio_(gio) {
      if (!gio.usable_) return;
      void* source = gio.source_default_();
      if (!source) return;
      schema_ = gio.lookup_(source, id, 1);
      if (schema_) settings_ = gio.settings_new_(schema_, nullptr, nullptr);
    }
    ~Schema() {
      if (settings_) gio_.object_unref_(settings_);
      if (schema_) gio_.schema_unref_(schema_);
    }
    Schema(const Schema&) = delete;
    Schema& operator=(const Schema&) = delete;

    bool Has(const char* key) const { return settings_ && gio_.has_key_(schema_, key); }
    std::optional<bool> Boolean(const char* key) const {
      if (!Has(key)) return std::nullopt;
      return gio_.get_boolean_(settings_, key) != 0;
    }
    std::optional<double> Double(const char* key) const {
      if (!Has(key)) return std::nullopt;
      return gio_.get_double_(settings_, key);
    }
    std::optional<std::string> String(const char* key) const {
      if (!Has(key)) return std::nullopt;
      char* text = gio_.get_string_(settings_, key);
      std::string result = text ? text : "";
      gio_.free_(text);
      return result;
    }

   private:
    const Gio& gio_;
    void* schema_ = nullptr;
    void* settings_ = nullptr;
  };

 private:
  template <class F>
  void Bind(F& function, const char* name) {
    function = reinterpret_cast<F>(dlsym(handle_, name));
    if (!function) usable_ = false;
  }

  void* handle_ = nullptr;
  bool usable_ = true;
  void* (*source_default_)() = nullptr;
  void* (*lookup_)(void*, const char*, int) = nullptr;
  int (*has_key_)(void*, const char*) = nullptr;
  void (*schema_unref_)(void*) = nullptr;
  void* (*settings_new_)(void*, void*, const char*) = nullptr;
  int (*get_boolean_)(void*, const char*) = nullptr;
  double (*get_double_)(void*, const char*) = nullptr;
  char* (*get_string_)(void*, const char*) = nullptr;
  void (*free_)(void*) = nullptr;
  void (*object_unref_)(void*) = nullptr;

 public:
  bool Usable() const { return handle_ && usable_; }
};

const GnomeSettings& Gnome() {
  static const GnomeSettings settings = [] {
    GnomeSettings read;
    // GIO would fall back to its memory store, with a warning on the
    // terminal, where no real one is installed: nothing to read there.
    if (qgetenv("GSETTINGS_BACKEND") == "memory") return read;
    Gio gio;
    if (!gio.Usable()) return read;
    {
      const Gio::Schema interface(gio, "org.gnome.desktop.interface");
      if (const auto scale = interface.Double("text-scaling-factor"); scale && std::isfinite(*scale)) {
        read.text_scale = std::clamp(*scale, 0.5, 3.0);
      }
      read.animations = interface.Boolean("enable-animations").value_or(true);
      if (const auto scheme = interface.String("color-scheme")) {
        if (*scheme == "prefer-dark") read.dark = true;
        if (*scheme == "prefer-light") read.dark = false;
      }
    }
    const Gio::Schema a11y(gio, "org.gnome.desktop.a11y.interface");
    read.high_contrast = a11y.Boolean("high-contrast").value_or(false);
    return read;
  }();
  return settings;
}

// --- X11, before Qt connects -------------------------------------------------

struct X11Screen {
  double dpi = 0;  // Xft.dpi, 0 when not set
  int area_w = 0;  // the work area of the first desktop, or the screen
  int area_h = 0;
};

std::optional<X11Screen> ReadX11Screen() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return std::nullopt;
  }
  X11Screen read;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (!screen) {
    xcb_disconnect(connection);
    return std::nullopt;
  }
  read.area_w = screen->width_in_pixels;
  read.area_h = screen->height_in_pixels;
  const auto atom = [connection](const char* name) -> xcb_atom_t {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, std::strlen(name), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
  };
  const auto property = [&](xcb_atom_t name, xcb_atom_t type, std::uint32_t longs) {
    return xcb_get_property_reply(connection, xcb_get_property(connection, 0, screen->root, name, type, 0, longs),
                                  nullptr);
  };
  if (xcb_get_property_reply_t* resources = property(XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 1u << 20)) {
    const QByteArray text(static_cast<const char*>(xcb_get_property_value(resources)),
                          xcb_get_property_value_length(resources));
    for (const QByteArray& line : text.split('\n')) {
      if (!line.startsWith("Xft.dpi:")) continue;
      bool ok = false;
      const double dpi = line.mid(8).trimmed().toDouble(&ok);
      if (ok && dpi > 0) read.dpi = dpi;
    }
    std::free(resources);
  }
  if (const xcb_atom_t workarea = atom("_NET_WORKAREA"); workarea != XCB_ATOM_NONE) {
    if (xcb_get_property_reply_t* area = property(workarea, XCB_ATOM_CARDINAL, 4)) {
      if (area->format == 32 && xcb_get_property_value_length(area) >= 16) {
        const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(area));
        if (values[2] > 0 && values[3] > 0) {
          read.area_w = static_cast<int>(values[2]);
          read.area_h = static_cast<int>(values[3]);
        }
      }
      std::free(area);
    }
  }
  xcb_disconnect(connection);
  return read;
}

bool OnWayland() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (!platform.isEmpty()) return platform.startsWith("wayland");
  return qgetenv("XDG_SESSION_TYPE") == "wayland" && !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

// --- the portal --------------------------------------------------------------

// A key of org.freedesktop.appearance, or nothing where no portal answers.
class Portal {
 public:
  std::optional<unsigned> Read(const QString& key) {
    if (absent_) return std::nullopt;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
      absent_ = true;
      return std::nullopt;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.portal.Desktop"),
                                       QStringLiteral("/org/freedesktop/portal/desktop"),
                                       QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    call << QStringLiteral("org.freedesktop.appearance") << key;
    // A portal being started by the bus answers within this; one that does
    // not is taken as absent, and the program starts with Qt's look.
    const QDBusMessage reply = bus.call(call, QDBus::Block, kTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
      // An unknown key is the portal's own error; anything else means no
      // portal to ask again.
      if (reply.errorName() != QStringLiteral("org.freedesktop.portal.Error.NotFound")) absent_ = true;
      return std::nullopt;
    }
    // Read hands the value wrapped in a variant, inside the variant of the
    // reply.
    QVariant value = reply.arguments().constFirst();
    while (value.userType() == qMetaTypeId<QDBusVariant>()) {
      value = value.value<QDBusVariant>().variant();
    }
    bool ok = false;
    const unsigned number = value.toUInt(&ok);
    return ok ? std::optional<unsigned>(number) : std::nullopt;
  }

 private:
  static constexpr int kTimeoutMs = 1000;
  bool absent_ = false;
};

double Luminance(const QColor& color) {
  const auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

void SetAllGroups(QPalette& palette, QPalette::ColorRole role, const QColor& color) {
  palette.setColor(QPalette::Active, role, color);
  palette.setColor(QPalette::Inactive, role, color);
  palette.setColor(QPalette::Disabled, role, color);
}

void UsePalette(QApplication& application, const QPalette& palette) {
  QApplication::setPalette(palette);
  // The platform theme's palettes for menus and hints stand beside the
  // application's; they follow it too.
  QApplication::setPalette(palette, "QMenu");
  QApplication::setPalette(palette, "QMenuBar");
  QToolTip::setPalette(palette);
  Q_UNUSED(application);
}

}  // namespace

double FittingScale(double wanted, double automatic, const WindowSize& window, QSize area) {
  if (!(automatic > 0)) automatic = 1;
  double total = std::max(wanted, 1.0) * automatic;
  if (!window.client.isEmpty() && !area.isEmpty()) {
    const double room_w = double(area.width() - window.frame.width()) / window.client.width();
    const double room_h = double(area.height() - window.frame.height()) / window.client.height();
    total = std::min({total, room_w, room_h});
  }
  return std::max(total, 1.0) / automatic;
}

void ScaleToDesktopText(const WindowSize& largest) {
  // The user's own choice of scale stands.
  for (const char* chosen : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING"}) {
    if (qEnvironmentVariableIsSet(chosen)) return;
  }
  const double text_scale = Gnome().text_scale;
  double automatic = 1;
  QSize area;
  if (!OnWayland() && qEnvironmentVariableIsSet("DISPLAY")) {
    if (const auto screen = ReadX11Screen()) {
      // Qt scales every window by Xft.dpi over 96 on its own; GNOME sets it
      // from its text scaling on X11, so the two are one request there.
      if (screen->dpi > 0) automatic = screen->dpi / 96.0;
      area = QSize(screen->area_w, screen->area_h);
    }
  }
  const double wanted = std::max(text_scale / automatic, 1.0);
  const double factor = FittingScale(wanted, automatic, largest, area);
  if (std::abs(factor - 1.0) < 0.005) return;
  qputenv("QT_SCALE_FACTOR", QByteArray::number(factor, 'f', 4));
}

void FollowDesktopAppearance(QApplication& application) {
  DesktopAppearance& state = State();
  const GnomeSettings& gnome = Gnome();
  Portal portal;
  state.text_scale = gnome.text_scale;

  // Qt's own word on the scheme comes first: it is what its palette follows.
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
  switch (QGuiApplication::styleHints()->colorScheme()) {
    case Qt::ColorScheme::Dark:
      state.dark = true;
      break;
    case Qt::ColorScheme::Light:
      state.dark = false;
      break;
    default:
      break;
  }
#endif
  // color-scheme: 0 no preference, 1 dark, 2 light.
  if (const auto scheme = portal.Read(QStringLiteral("color-scheme")); scheme && *scheme != 0) {
    state.dark = *scheme == 1;
  }
  if (!state.dark) state.dark = gnome.dark;
  // contrast: 0 no preference, 1 higher contrast.
  state.high_contrast = portal.Read(QStringLiteral("contrast")).value_or(0) == 1 || gnome.high_contrast;
  // reduced-motion: 0 no preference, 1 reduced motion.
  state.reduced_motion = portal.Read(QStringLiteral("reduced-motion")).value_or(0) == 1 || !gnome.animations;

  const bool palette_dark = IsDarkPalette(QApplication::palette());
  const bool dark = state.dark.value_or(palette_dark);
  if (state.high_contrast) {
    UsePalette(application, HighContrastPalette(dark));
  } else if (dark && !palette_dark) {
    UsePalette(application, DarkPalette());
  }
  // The forms' fixed colours are black ink on light paper; on anything but
  // the ordinary light scheme they are drawn in the palette's colours.
  SetFixedColorsFollowPalette(state.high_contrast || dark || palette_dark);
}

const DesktopAppearance& Appearance() { return State(); }

bool ReducedMotion() { return State().reduced_motion; }

bool IsDarkPalette(const QPalette& palette) {
  return Luminance(palette.color(QPalette::Active, QPalette::WindowText)) >
         Luminance(palette.color(QPalette::Active, QPalette::Window));
}

QPalette DarkPalette() {
  const QColor window(0x2a, 0x2e, 0x32);
  const QColor base(0x1b, 0x1e, 0x20);
  const QColor button(0x31, 0x36, 0x3b);
  const QColor text(0xfc, 0xfc, 0xfc);
  QPalette palette(button, window);
  for (const auto& [role, color] : std::initializer_list<std::pair<QPalette::ColorRole, QColor>>{
           {QPalette::Window, window},
           {QPalette::WindowText, text},
           {QPalette::Base, base},
           {QPalette::AlternateBase, QColor(0x23, 0x26, 0x29)},
           {QPalette::Text, text},
           {QPalette::Button, button},
           {QPalette::ButtonText, text},
           {QPalette::BrightText, QColor(0xff, 0xff, 0xff)},
           {QPalette::Light, QColor(0x47, 0x4d, 0x54)},
           {QPalette::Midlight, QColor(0x3b, 0x41, 0x47)},
           {QPalette::Mid, QColor(0x24, 0x27, 0x2a)},
           {QPalette::Dark, QColor(0x14, 0x16, 0x18)},
           {QPalette::Shadow, QColor(0x00, 0x00, 0x00)},
           {QPalette::Highlight, QColor(0x3d, 0xae, 0xe9)},
           {QPalette::HighlightedText, QColor(0x00, 0x00, 0x00)},
           {QPalette::ToolTipBase, button},
           {QPalette::ToolTipText, text},
           {QPalette::Link, QColor(0x6c, 0xb6, 0xff)},
           {QPalette::LinkVisited, QColor(0xc4, 0x9b, 0xe8)},
           {QPalette::PlaceholderText, QColor(0xa1, 0xa9, 0xb1)},
       }) {
    SetAllGroups(palette, role, color);
  }
  // Greyed text, readable still (4.5:1 on the window).
  const QColor greyed(0x95, 0x9b, 0xa1);
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, greyed);
  }
  return palette;
}

QPalette HighContrastPalette(bool dark) {
  const QColor ink = dark ? QColor(0xff, 0xff, 0xff) : QColor(0x00, 0x00, 0x00);
  const QColor paper = dark ? QColor(0x00, 0x00, 0x00) : QColor(0xff, 0xff, 0xff);
  QPalette palette(paper, paper);
  for (const auto role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button,
                          QPalette::Light, QPalette::Midlight, QPalette::ToolTipBase}) {
    SetAllGroups(palette, role, paper);
  }
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText,
                          QPalette::Mid, QPalette::Dark, QPalette::Shadow, QPalette::ToolTipText}) {
    SetAllGroups(palette, role, ink);
  }
  SetAllGroups(palette, QPalette::Highlight, dark ? QColor(0xff, 0xff, 0x00) : QColor(0x00, 0x00, 0x80));
  SetAllGroups(palette, QPalette::HighlightedText, paper);
  SetAllGroups(palette, QPalette::Link, dark ? QColor(0x80, 0xc0, 0xff) : QColor(0x00, 0x00, 0xc0));
  SetAllGroups(palette, QPalette::LinkVisited, dark ? QColor(0xe0, 0xa0, 0xff) : QColor(0x60, 0x00, 0xa0));
  // Greyed text still 7:1 against the window.
  const QColor greyed = dark ? QColor(0xa6, 0xa6, 0xa6) : QColor(0x59, 0x59, 0x59);
  SetAllGroups(palette, QPalette::PlaceholderText, greyed);
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, greyed);
  }
  return palette;
}

}  // namespace orvadel::platform
