// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The shared objects loaded into this process, by file name.
#pragma once

#include <link.h>

#include <string>
#include <vector>

namespace orvadel {

// The paths of the loaded objects whose file name starts with `prefix`
// ("libgmp.so").
inline std::vector<std::string> LoadedObjects(const std::string& prefix) {
  struct Search {
    const std::string& prefix;
    std::vector<std::string> found;
  } search{prefix, {}};
  dl_iterate_phdr(
      [](dl_phdr_info* object, std::size_t, void* data) {
        auto& search = *static_cast<Search*>(data);
        const std::string path = object->dlpi_name ? object->dlpi_name : "";
        const std::string name = path.substr(path.find_last_of('/') + 1);
        if (name.starts_with(search.prefix)) search.found.push_back(path);
        return 0;
      },
      &search);
  return search.found;
}

}  // namespace orvadel
