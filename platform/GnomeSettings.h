// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// GNOME's appearance settings, read through GIO's GSettings: plain C++, no
// Qt, as GLib's headers and Qt's keywords (signals, slots) do not mix.
#pragma once

#include <functional>
#include <memory>
#include <optional>

namespace orvadel::platform {

struct GnomeSettings {
  std::optional<bool> dark;  // org.gnome.desktop.interface color-scheme; unset for 'default'
  bool high_contrast = false;  // org.gnome.desktop.a11y.interface high-contrast
  bool animations = true;      // org.gnome.desktop.interface enable-animations
  double text_scale = 1.0;     // org.gnome.desktop.interface text-scaling-factor, within 0.5 to 3
};

// GNOME's settings as the store says now. A schema that is not installed,
// or a key it lacks or types otherwise, reads as the default above; so does
// everything when GSETTINGS_BACKEND is "memory" (nothing is stored there).
GnomeSettings ReadGnomeSettings();

// Calls `changed` each time one of the settings above changes, from GLib's
// default main context: only where that context is run (Qt's GLib event
// dispatcher on the main thread) is anything ever called.
class GnomeSettingsWatch {
 public:
  explicit GnomeSettingsWatch(std::function<void()> changed);
  ~GnomeSettingsWatch();
  GnomeSettingsWatch(const GnomeSettingsWatch&) = delete;
  GnomeSettingsWatch& operator=(const GnomeSettingsWatch&) = delete;

  // Whether any of the schemas is installed to be watched.
  bool Watching() const;

 private:
  struct Watched;
  std::unique_ptr<Watched> watched_;
};

}  // namespace orvadel::platform
