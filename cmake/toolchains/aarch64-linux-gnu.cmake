# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Debian's cross compiler for arm64 and the :arm64 packages of a multiarch system
# (dpkg --add-architecture arm64): the libraries live beside the machine's own,
# in /usr/lib/aarch64-linux-gnu, so there is no separate sysroot. Qt's moc, uic
# and rcc are the machine's own (qt6-base-dev-tools), which Qt finds through
# QT_HOST_PATH.
#   cmake --preset arm64
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(QT_HOST_PATH /usr CACHE PATH "where Qt's build tools for this machine are")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake CACHE PATH "their CMake files")

# pkg-config reads the target's .pc files only, never the machine's own.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
