// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/Appearance.h"

#include <xcb/xcb.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QByteArray>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QPalette>
#include <QPointer>
#include <QStyleHints>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/Colors.h"
#include "platform/GnomeSettings.h"

namespace orvadel::platform {
namespace {

DesktopAppearance& State() {
  static DesktopAppearance state;
  return state;
}

// GNOME's settings as the program started: the text size is taken from
// them before the application object exists, and stays.
const GnomeSettings& GnomeAtStart() {
  static const GnomeSettings settings = ReadGnomeSettings();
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
    return Number(reply.arguments().constFirst());
  }

  // A setting's value as the portal sends it, unwrapped from its variants.
  static std::optional<unsigned> Number(QVariant value) {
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

// The palettes of the application, its menus and its hints: the platform
// theme's stand beside the application's.
struct Palettes {
  QPalette application, menu, menu_bar, tool_tip;

  static Palettes Current() {
    return {QApplication::palette(), QApplication::palette("QMenu"), QApplication::palette("QMenuBar"),
            QToolTip::palette()};
  }
  static Palettes All(const QPalette& palette) { return {palette, palette, palette, palette}; }

  void Use() const {
    QApplication::setPalette(application);
    QApplication::setPalette(menu, "QMenu");
    QApplication::setPalette(menu_bar, "QMenuBar");
    QToolTip::setPalette(tool_tip);
  }
};

// The palette the program gives itself, where the theme's does not show
// what the desktop asks for.
enum class OwnPalette { kNone, kDark, kHighContrastLight, kHighContrastDark };

// What the desktop says, from each source, while the program runs.
struct Sources {
  std::optional<bool> qt_dark;           // Qt's colour scheme (Qt 6.5 on)
  std::optional<unsigned> color_scheme;  // the portal's: 0 no preference, 1 dark, 2 light
  std::optional<unsigned> contrast;      // 0 no preference, 1 higher contrast
  std::optional<unsigned> reduced_motion;  // 0 no preference, 1 reduced motion
  GnomeSettings gnome;
};

DesktopAppearance Decide(const Sources& sources) {
  DesktopAppearance decided;
  decided.text_scale = GnomeAtStart().text_scale;
  // Qt's own word on the scheme comes first: it is what its palette follows.
  decided.dark = sources.qt_dark;
  if (sources.color_scheme && *sources.color_scheme != 0) decided.dark = *sources.color_scheme == 1;
  if (!decided.dark) decided.dark = sources.gnome.dark;
  decided.high_contrast = sources.contrast.value_or(0) == 1 || sources.gnome.high_contrast;
  decided.reduced_motion = sources.reduced_motion.value_or(0) == 1 || !sources.gnome.animations;
  return decided;
}

std::optional<bool> QtDark() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
  switch (QGuiApplication::styleHints()->colorScheme()) {
    case Qt::ColorScheme::Dark:
      return true;
    case Qt::ColorScheme::Light:
      return false;
    default:
      break;
  }
#endif
  return std::nullopt;
}

// GSettings tells of its changes from GLib's main context, which only Qt's
// GLib event dispatcher runs (not under QT_NO_GLIB, nor with a dispatcher of
// another kind): without it GNOME's settings are read once, at start.
bool GlibContextRuns() {
  const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(qApp->thread());
  return dispatcher && dispatcher->inherits("QEventDispatcherGlib");
}

constexpr const char* kPortalService = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kPortalSettings = "org.freedesktop.portal.Settings";

}  // namespace

// Reads the desktop's appearance at start and again whenever one of its
// sources says it changed, and gives every window the colours it asks for.
class AppearanceFollower : public QObject {
  Q_OBJECT

 public:
  explicit AppearanceFollower(QApplication& application) : QObject(&application) {
    theme_ = Palettes::Current();
    Portal portal;
    sources_.qt_dark = QtDark();
    sources_.color_scheme = portal.Read(QStringLiteral("color-scheme"));
    sources_.contrast = portal.Read(QStringLiteral("contrast"));
    sources_.reduced_motion = portal.Read(QStringLiteral("reduced-motion"));
    sources_.gnome = GnomeAtStart();
    Apply(false);

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
      bus.connect(QLatin1String(kPortalService), QLatin1String(kPortalPath), QLatin1String(kPortalSettings),
                  QStringLiteral("SettingChanged"), this, SLOT(PortalSettingChanged(QString,QString,QDBusVariant)));
    }
    if (GlibContextRuns()) {
      gnome_watch_ = std::make_unique<GnomeSettingsWatch>([this] {
        sources_.gnome = ReadGnomeSettings();
        Apply(true);
      });
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, this, [this] {
      sources_.qt_dark = QtDark();
      Apply(true);
    });
#endif
    application.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The theme's own palette changed (not one the program set): the
    // scheme is decided again against it.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange && !applying_ &&
        own_ == OwnPalette::kNone) {
      theme_ = Palettes::Current();
      Apply(true);
    }
    return QObject::eventFilter(watched, event);
  }

 private slots:
  void PortalSettingChanged(const QString& name_space, const QString& key, const QDBusVariant& value) {
    if (name_space != QLatin1String("org.freedesktop.appearance")) return;
    const std::optional<unsigned> number = Portal::Number(value.variant());
    if (key == QLatin1String("color-scheme")) {
      sources_.color_scheme = number;
    } else if (key == QLatin1String("contrast")) {
      sources_.contrast = number;
    } else if (key == QLatin1String("reduced-motion")) {
      sources_.reduced_motion = number;
    } else {
      return;
    }
    Apply(true);
  }

 private:
  void Apply(bool running) {
    const DesktopAppearance before = State();
    DesktopAppearance& state = State();
    state = Decide(sources_);
    const bool theme_dark = IsDarkPalette(theme_.application);
    const bool dark = state.dark.value_or(theme_dark);
    OwnPalette own = OwnPalette::kNone;
    if (state.high_contrast) {
      own = dark ? OwnPalette::kHighContrastDark : OwnPalette::kHighContrastLight;
    } else if (dark && !theme_dark) {
      own = OwnPalette::kDark;
    }
    // The forms' fixed colours are black ink on light paper; on anything
    // but the ordinary light scheme they are drawn in the palette's colours.
    const bool follow = state.high_contrast || dark || theme_dark;
    const bool repaint = own != own_ || follow != FixedColorsFollowPalette();
    SetFixedColorsFollowPalette(follow);
    if (own != own_) {
      applying_ = true;
      switch (own) {
        case OwnPalette::kNone:
          theme_.Use();
          break;
        case OwnPalette::kDark:
          Palettes::All(DarkPalette()).Use();
          break;
        case OwnPalette::kHighContrastLight:
        case OwnPalette::kHighContrastDark:
          Palettes::All(HighContrastPalette(own == OwnPalette::kHighContrastDark)).Use();
          break;
      }
      applying_ = false;
      own_ = own;
    }
    if (!running) return;
    // A fixed colour is resolved when it is painted: every open window is
    // painted again, also where the palette itself stayed.
    if (repaint) {
      for (QWidget* widget : QApplication::allWidgets()) widget->update();
      emit AppearanceChanges::Instance().colorsChanged();
    }
    if (state.reduced_motion != before.reduced_motion) {
      emit AppearanceChanges::Instance().reducedMotionChanged(state.reduced_motion);
    }
  }

  Sources sources_;
  Palettes theme_;
  OwnPalette own_ = OwnPalette::kNone;
  bool applying_ = false;
  std::unique_ptr<GnomeSettingsWatch> gnome_watch_;
};

AppearanceChanges& AppearanceChanges::Instance() {
  // A child of the application, so it goes before the application's bus
  // connections do; made again for a later application object.
  static QPointer<AppearanceChanges> changes;
  if (!changes) changes = new AppearanceChanges(QCoreApplication::instance());
  return *changes;
}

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
  const double text_scale = GnomeAtStart().text_scale;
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

void FollowDesktopAppearance(QApplication& application) { new AppearanceFollower(application); }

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

#include "Appearance.moc"
