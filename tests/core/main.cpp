// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>


int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--comma-locale") == 0) {
      // As Qt does at start: the process takes the user's locale.
      if (!std::setlocale(LC_ALL, "")) {
        std::fprintf(stderr, "the locale named by LC_ALL is not installed\n");
        return 1;
      }
      char probe[16];
      std::snprintf(probe, sizeof probe, "%.1f", 1.5);
      if (std::strcmp(probe, "1,5") != 0) {
        std::fprintf(stderr, "the C library locale does not write a comma (got %s)\n", probe);
        return 1;
      }
    }
  }
  return RUN_ALL_TESTS();
}
