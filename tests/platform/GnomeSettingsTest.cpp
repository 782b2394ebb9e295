// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// GNOME's settings as the program reads and watches them, from a schema
// compiled into a folder of the test's own and a keyfile store beside it:
// nothing of the machine's own schemas or settings is seen.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/GnomeSettings.h"

using orvadel::platform::GnomeSettings;
using orvadel::platform::GnomeSettingsWatch;
using orvadel::platform::ReadGnomeSettings;

namespace {

// Sets keys through GIO itself, as another program (gsettings) would.
class Store {
 public:
  Store() : settings_(g_settings_new("org.gnome.desktop.interface")) {}
  ~Store() {
    g_settings_reset(settings_, "color-scheme");
    g_settings_reset(settings_, "text-scaling-factor");
    g_settings_reset(settings_, "enable-animations");
    g_object_unref(settings_);
  }
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;
  GSettings* operator->() const { return settings_; }
  operator GSettings*() const { return settings_; }

 private:
  GSettings* settings_;
};

TEST(GnomeSettings, NothingStoredReadsAsTheDefaults) {
  const GnomeSettings read = ReadGnomeSettings();
  EXPECT_EQ(read.dark, std::nullopt);
  EXPECT_FALSE(read.high_contrast);
  EXPECT_TRUE(read.animations);
  EXPECT_EQ(read.text_scale, 1.0);
}

TEST(GnomeSettings, ColorScheme) {
  const Store store;
  for (const auto& [scheme, dark] : {std::pair<const char*, std::optional<bool>>{"prefer-dark", true},
                                     {"prefer-light", false},
                                     {"default", std::nullopt},
                                     {"something-new", std::nullopt}}) {
    SCOPED_TRACE(scheme);
    ASSERT_TRUE(g_settings_set_string(store, "color-scheme", scheme));
    EXPECT_EQ(ReadGnomeSettings().dark, dark);
  }
}

TEST(GnomeSettings, TextScaleWithinHalfToThree) {
  const Store store;
  for (const auto& [stored, read] : {std::pair{1.5, 1.5}, {2.0, 2.0}, {10.0, 3.0}, {0.1, 0.5}}) {
    SCOPED_TRACE(stored);
    ASSERT_TRUE(g_settings_set_double(store, "text-scaling-factor", stored));
    EXPECT_EQ(ReadGnomeSettings().text_scale, read);
  }
}

// A key of another type than GNOME's is not read (GIO would complain, and
// G_DEBUG=fatal-criticals ends the test there); nor is a missing schema.
TEST(GnomeSettings, KeyOfAnotherTypeAndMissingSchemaReadAsDefaults) {
  const Store store;
  ASSERT_TRUE(g_settings_set_string(store, "enable-animations", "false"));
  const GnomeSettings read = ReadGnomeSettings();
  EXPECT_TRUE(read.animations);
  EXPECT_FALSE(read.high_contrast);
}

TEST(GnomeSettings, WatchTellsOfAChange) {
  int told = 0;
  const GnomeSettingsWatch watch([&told] { ++told; });
  ASSERT_TRUE(watch.Watching());
  const Store store;
  ASSERT_TRUE(g_settings_set_string(store, "color-scheme", "prefer-dark"));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (told == 0 && std::chrono::steady_clock::now() < deadline) g_main_context_iteration(nullptr, FALSE);
  EXPECT_GE(told, 1);
  EXPECT_EQ(ReadGnomeSettings().dark, true);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  char folder[] = "/tmp/orvadel-gsettings-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  const std::string root = folder;
  const std::string compile =
      "glib-compile-schemas --targetdir=" + root + " " + ORVADEL_TEST_SCHEMAS + " 2>&1";
  if (std::system(compile.c_str()) != 0) {
    std::fprintf(stderr, "could not compile the test schema: %s\n", compile.c_str());
    return 1;
  }
  // Before GIO is first used: it reads these once.
  setenv("GSETTINGS_SCHEMA_DIR", root.c_str(), 1);
  setenv("XDG_DATA_DIRS", root.c_str(), 1);  // none of the machine's schemas
  setenv("GSETTINGS_BACKEND", "keyfile", 1);
  setenv("XDG_CONFIG_HOME", root.c_str(), 1);
  const int failed = RUN_ALL_TESTS();
  std::filesystem::remove_all(root);
  return failed;
}
