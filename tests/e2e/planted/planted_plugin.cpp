// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// A Qt plugin keyed "planted", of the kind PLANTED_KIND names: the metadata
// is all Qt reads before it loads a plugin, and loading it at all appends
// a line to the file ORVADEL_PLANTED_MARKER names.
#include <fcntl.h>
#include <unistd.h>

#include <QObject>
#include <cstdlib>
#include <cstring>

namespace {

__attribute__((constructor)) void Loaded() {
  const char* marker = std::getenv("ORVADEL_PLANTED_MARKER");
  if (!marker) return;
  const int fd = open(marker, O_WRONLY | O_CREAT | O_APPEND, 0600);
  if (fd < 0) return;
  const char* line = PLANTED_KIND "\n";
  if (write(fd, line, std::strlen(line)) < 0) {
    // nothing to do: the test then sees no marker
  }
  close(fd);
}

}  // namespace

class PlantedPlugin : public QObject {
  Q_OBJECT
#if defined(PLANTED_THEME)
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformThemeFactoryInterface.5.1" FILE "planted.json")
#elif defined(PLANTED_PLATFORM)
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE "planted.json")
#elif defined(PLANTED_INPUT_CONTEXT)
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPlatformInputContextFactoryInterface.5.1" FILE "planted.json")
#elif defined(PLANTED_STYLE)
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QStyleFactoryInterface" FILE "planted.json")
#endif
};

#include "planted_plugin.moc"
