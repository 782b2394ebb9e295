# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

# The hardening Debian gives every package it builds (dpkg-buildflags with
# hardening=+all), spelled here so that an optimised build from this tree
# and the package made from it carry the same: a strong stack protector,
# stack-clash probes, control-flow protection, checked string and memory
# functions, a position-independent executable, and the relocations made
# read-only after start-up with every symbol bound at once.
#
# The core's floating-point flags (core/CMakeLists.txt) are options of their
# own; none of these changes how floating-point code is compiled or ordered.
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -fstack-clash-protection
                    -Wformat -Werror=format-security)
# Control-flow protection is the processor's own: Intel's CET on amd64 and
# i386, pointer authentication and branch targets on arm64, as Debian 13's
# dpkg-buildflags picks them (Debian 12's picks none).
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
  add_compile_options(-mbranch-protection=standard)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86)$")
  add_compile_options(-fcf-protection)
endif()
# _FORTIFY_SOURCE needs the optimiser to see object sizes (a debug build
# would only warn that it does nothing), and the sanitizers check the same
# calls their own way. A value given from outside is left as it is.
if(NOT ORVADEL_SANITIZE AND NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>")
endif()
add_link_options("LINKER:-z,relro" "LINKER:-z,now")
