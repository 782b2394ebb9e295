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

add_compile_options(-fstack-protector-strong -fstack-clash-protection -fcf-protection
                    -Wformat -Werror=format-security)
# _FORTIFY_SOURCE needs the optimiser to see object sizes (a debug build
# would only warn that it does nothing), and the sanitizers check the same
# calls their own way. A value given from outside is left as it is.
if(NOT ORVADEL_SANITIZE AND NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>")
endif()
add_link_options("LINKER:-z,relro" "LINKER:-z,now")
