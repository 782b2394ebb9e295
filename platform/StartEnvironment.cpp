// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/StartEnvironment.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cerrno>

namespace orvadel::platform {
namespace {

// The C library's categories besides the character type.
constexpr const char* kOtherCategories[] = {
    "LC_NUMERIC", "LC_TIME",    "LC_COLLATE",   "LC_MONETARY",    "LC_MESSAGES",       "LC_PAPER",
    "LC_NAME",    "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION",
};

bool ChoosesNothing(const QByteArray& name) { return name.isEmpty() || name == "C" || name == "POSIX"; }

}  // namespace

void GiveUtf8CharacterType() {
  // The C library's order: LC_ALL, then LC_CTYPE, then LANG.
  const QByteArray all = qgetenv("LC_ALL");
  QByteArray chosen = all;
  if (chosen.isEmpty()) chosen = qgetenv("LC_CTYPE");
  if (chosen.isEmpty()) chosen = qgetenv("LANG");
  if (!ChoosesNothing(chosen)) return;
  if (!all.isEmpty()) {
    // LC_ALL outranks LC_CTYPE: what it names goes to every other category
    // instead.
    for (const char* category : kOtherCategories) qputenv(category, all);
    qunsetenv("LC_ALL");
  }
  qputenv("LC_CTYPE", "C.UTF-8");
}

void NameRuntimeDirectory() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  const uid_t uid = geteuid();
  const passwd* user = getpwuid(uid);
  if (!user || !user->pw_name || !*user->pw_name) return;
  const QByteArray dir = QFile::encodeName(QDir::tempPath()) + "/runtime-" + user->pw_name;
  if (mkdir(dir.constData(), 0700) != 0 && errno != EEXIST) return;
  struct stat status {};
  if (lstat(dir.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != uid ||
      (status.st_mode & 07777) != 0700) {
    return;
  }
  qputenv("XDG_RUNTIME_DIR", dir);
}

}  // namespace orvadel::platform
