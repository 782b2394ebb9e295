// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/GnomeSettings.h"

#include <gio/gio.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace orvadel::platform {
namespace {

constexpr const char* kInterface = "org.gnome.desktop.interface";
constexpr const char* kA11y = "org.gnome.desktop.a11y.interface";

bool NothingStored() {
  // GIO falls back to its memory store, with a warning on the terminal,
  // where no real one is installed; asked for it, nothing is there either.
  const char* backend = std::getenv("GSETTINGS_BACKEND");
  return backend && std::strcmp(backend, "memory") == 0;
}

// One schema's settings, or nothing where the schema is not installed:
// g_settings_new would end the program there.
class Schema {
 public:
  explicit Schema(const char* id) {
    if (NothingStored()) return;
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source) return;
    schema_ = g_settings_schema_source_lookup(source, id, TRUE);
    if (schema_) settings_ = g_settings_new_full(schema_, nullptr, nullptr);
  }
  ~Schema() {
    if (settings_) g_object_unref(settings_);
    if (schema_) g_settings_schema_unref(schema_);
  }
  Schema(const Schema&) = delete;
  Schema& operator=(const Schema&) = delete;

  GSettings* Settings() const { return settings_; }
  GSettingsSchema* Described() const { return schema_; }

  std::optional<bool> Boolean(const char* key) const {
    if (!Has(key, G_VARIANT_TYPE_BOOLEAN)) return std::nullopt;
    return g_settings_get_boolean(settings_, key) != FALSE;
  }
  std::optional<double> Double(const char* key) const {
    if (!Has(key, G_VARIANT_TYPE_DOUBLE)) return std::nullopt;
    return g_settings_get_double(settings_, key);
  }
  std::optional<std::string> String(const char* key) const {
    if (!Has(key, G_VARIANT_TYPE_STRING)) return std::nullopt;
    gchar* text = g_settings_get_string(settings_, key);
    std::string result = text ? text : "";
    g_free(text);
    return result;
  }

 private:
  // GIO ends the program on a key the schema lacks, and complains on one of
  // another type: another desktop's schema of the same name may differ.
  bool Has(const char* key, const GVariantType* type) const {
    if (!settings_ || !g_settings_schema_has_key(schema_, key)) return false;
    GSettingsSchemaKey* found = g_settings_schema_get_key(schema_, key);
    const bool typed = g_variant_type_equal(g_settings_schema_key_get_value_type(found), type);
    g_settings_schema_key_unref(found);
    return typed;
  }

  GSettingsSchema* schema_ = nullptr;
  GSettings* settings_ = nullptr;
};

}  // namespace

GnomeSettings ReadGnomeSettings() {
  GnomeSettings read;
  {
    const Schema interface(kInterface);
    if (const auto scale = interface.Double("text-scaling-factor"); scale && std::isfinite(*scale)) {
      read.text_scale = std::clamp(*scale, 0.5, 3.0);
    }
    read.animations = interface.Boolean("enable-animations").value_or(true);
    if (const auto scheme = interface.String("color-scheme")) {
      if (*scheme == "prefer-dark") read.dark = true;
      if (*scheme == "prefer-light") read.dark = false;
    }
  }
  const Schema a11y(kA11y);
  read.high_contrast = a11y.Boolean("high-contrast").value_or(false);
  return read;
}

struct GnomeSettingsWatch::Watched {
  std::function<void()> changed;
  std::vector<std::pair<std::unique_ptr<Schema>, gulong>> schemas;

  static void OnChanged(GSettings*, gchar*, gpointer self) { static_cast<Watched*>(self)->changed(); }
};

GnomeSettingsWatch::GnomeSettingsWatch(std::function<void()> changed)
    : watched_(std::make_unique<Watched>()) {
  watched_->changed = std::move(changed);
  for (const char* id : {kInterface, kA11y}) {
    auto schema = std::make_unique<Schema>(id);
    if (!schema->Settings()) continue;
    const gulong handler =
        g_signal_connect(schema->Settings(), "changed", G_CALLBACK(&Watched::OnChanged), watched_.get());
    // GSettings tells of a change only to a key read since the handler was
    // connected: every key of the schema is read once.
    gchar** keys = g_settings_schema_list_keys(schema->Described());
    for (gchar** key = keys; key && *key; ++key) g_variant_unref(g_settings_get_value(schema->Settings(), *key));
    g_strfreev(keys);
    watched_->schemas.emplace_back(std::move(schema), handler);
  }
}

GnomeSettingsWatch::~GnomeSettingsWatch() {
  for (auto& [schema, handler] : watched_->schemas) g_signal_handler_disconnect(schema->Settings(), handler);
}

bool GnomeSettingsWatch::Watching() const { return !watched_->schemas.empty(); }

}  // namespace orvadel::platform
