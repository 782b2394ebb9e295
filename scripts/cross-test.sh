#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Builds the program for another of Debian's architectures on an amd64
# machine and runs its tests there: arm64 with Debian's cross compiler, its
# binaries run by qemu's user-mode emulation; i386 with the i686 cross
# compiler, its binaries run natively. The X servers, the window manager,
# Orca and the Python drivers of the window tests are the machine's own.
#   bash scripts/cross-test.sh arm64|i386 [ctest argument ...]
# With ORVADEL_CROSS_SCOPE=core, only the calculation core: its tests (the
# exact-result cases among them) and the fuzz replay, without Qt, the
# windows or the package, which takes a few minutes in all. With
# ORVADEL_CROSS_SCOPE=table, the core's tests and a table of window tests
# (every button, by mouse and by key, the failure box, the error window, the
# information windows with About's moving line), without the package.
# With ORVADEL_CROSS_SCOPE=package, the Debian package alone, without the
# fuzz replay and the tests.
# It adds the architecture to dpkg and installs that architecture's
# libraries beside the machine's own (multiarch), so it is meant for a root
# of its own, as .ci/architectures makes one. arm64 programs must run
# through binfmt_misc (qemu-user-static registers itself so on a Debian
# machine; .ci/architectures does it for its root).
set -euo pipefail
cd "$(dirname "$0")/.."

arch=${1-}
case $arch in
  arm64) triplet=aarch64-linux-gnu ;;
  i386) triplet=i686-linux-gnu ;;
  *) echo "usage: $0 arm64|i386 [ctest argument ...]" >&2; exit 2 ;;
esac
shift

# Tests that do not run on another architecture, with the reason.
skipped=(
  # builds the package with CPack and installs it into this root: the
  # packages of the other architectures are built by dpkg-buildpackage
  packaging.deb_install_run
)
skipped_cases=()
if [ "$arch" = arm64 ]; then
  # An address-space limit does not reach a program under qemu's user-mode
  # emulation: qemu ignores the limit the program sets itself, and one set
  # from outside (prlimit) limits qemu's own allocations, which it does not
  # survive. Running out of memory is tested on amd64 and i386.
  skipped+=(e2e.out_of_memory)
  skipped_cases+=(RoomCheck.WithoutRoomNothingIsComputed)
fi

scope=${ORVADEL_CROSS_SCOPE:-all}
case $scope in all | table | core | package) ;; *) echo "$0: ORVADEL_CROSS_SCOPE is all, table, core or package" >&2; exit 2 ;; esac

# The Debian package for the architecture, cross-built from the source
# package as Debian builds one (dpkg-buildpackage -a) into build/deb-ARCH,
# and held to lintian as the amd64 package is. It is installed and started
# in a root of that architecture (.ci/architectures): a root that mixes
# architectures cannot install it, as Qt's translations, which it depends
# on, are the machine's own architecture's there.
package() {
  if ! [ -f debian/control ] || ! [ -f scripts/build-deb.sh ]; then return 0; fi
  echo "== $arch: the Debian package"
  DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -qq -a "$arch" -P nocheck ./ >/dev/null
  out=$PWD/build/deb-$arch
  mkdir -p build
  rm -rf "$out"
  ORVADEL_DPKG_BUILDPACKAGE_ARGS="-a $arch -B -Pnocheck" bash scripts/build-deb.sh "$out" >"$out.log" 2>&1 || {
    tail -n 60 "$out.log"
    echo "$0: the $arch package did not build" >&2
    exit 1
  }
  ls "$out"
  remarks=$(lintian -L '>=pedantic' --info "$out"/*.changes "$out"/orvadel_*_"$arch".deb 2>&1 |
    grep -vx 'running with root privileges is not recommended!' || true)
  if [ -n "$remarks" ]; then
    printf '%s\n' "$remarks"
    echo "$0: lintian has remarks on the $arch package" >&2
    exit 1
  fi
  echo "== $arch: the package built; lintian has no remarks"
}

echo "== $arch: the machine's own tools, then the $arch compiler and libraries"
if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
  dpkg --add-architecture "$arch"
fi
packages=(
  "crossbuild-essential-$arch"
  "libgmp-dev:$arch" "libmpfr-dev:$arch"
  "libgtest-dev:$arch" "libgmock-dev:$arch"
  "libubsan1:$arch"  # the fuzz targets' replay
)
if [ "$scope" != core ]; then
  bash scripts/setup.sh test
  packages+=(
    "qt6-base-dev:$arch" "libxkbcommon-dev:$arch" "qt6-wayland:$arch" "libxcb1-dev:$arch"
    "libglib2.0-dev:$arch" "libbenchmark-dev:$arch"
  )
else
  packages+=(cmake ninja-build pkgconf locales)
fi
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${packages[@]}" >/dev/null
if [ "$scope" = core ] && ! locale -a | grep -qix 'ru_RU.utf8'; then
  # the core's tests also run under a locale whose decimal point is a comma
  echo 'ru_RU.UTF-8 UTF-8' >>/etc/locale.gen
  locale-gen >/dev/null
fi

probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf 'int main() { return 0; }\n' >"$probe/probe.c"
"$triplet-gcc" -o "$probe/probe" "$probe/probe.c"
if ! "$probe/probe"; then
  echo "$0: this machine cannot run $arch programs (binfmt_misc with qemu-user-static)" >&2
  exit 1
fi

if [ "$scope" = package ]; then
  package
  exit 0
fi

echo "== $arch: replaying the fuzz corpora"
fuzz_build=build/fuzz-$arch
cmake -S fuzz -B "$fuzz_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/$triplet.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$fuzz_build"
for target in fuzz_strtoint fuzz_strtofloat fuzz_calculator; do
  inputs=(fuzz/corpus/"$target"/*)
  echo "== replaying ${#inputs[@]} stored inputs of $target"
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 "$fuzz_build/$target" "${inputs[@]}" \
    >"$fuzz_build/$target.replay.log" 2>&1 || {
    tail -20 "$fuzz_build/$target.replay.log"
    echo "$target failed on the stored input $(sed -n 's/^Running: //p' "$fuzz_build/$target.replay.log" | tail -1)" >&2
    exit 1
  }
done

if [ "$scope" = core ]; then
  echo "== $arch: the core's tests"
  core_build=build/$arch-core
  cmake -S . -B "$core_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/$triplet.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DORVADEL_BUILD_GUI=OFF >/dev/null
  cmake --build "$core_build"
  if ((${#skipped_cases[@]})); then
    export GTEST_FILTER="-$(IFS=':'; echo "${skipped_cases[*]}")"
    echo "== $arch: left out here: ${skipped_cases[*]}"
  fi
  ctest --test-dir "$core_build" --output-on-failure --no-tests=error "$@"
  exit 0
fi

echo "== $arch: configure, build, test"
cmake --preset "$arch"
cmake --build --preset "$arch"
exclude=$(IFS='|'; echo "${skipped[*]}")
echo "== $arch: left out here: ${skipped[*]} ${skipped_cases[*]}"
if ((${#skipped_cases[@]})); then
  export GTEST_FILTER="-$(IFS=':'; echo "${skipped_cases[*]}")"
fi
# The window tests mostly wait on the X server and on timers: two at a time
# keep two cores busy.
if [ "$scope" = table ]; then
  set -- -R '^(core\.unit|core\.unit_comma_locale|e2e\.(main_window|keyboard|exact_results|blocked_windows|information_windows|failure_texts))$' "$@"
fi
if [ "$scope" = table ]; then
  ctest --preset "$arch" -j "${CTEST_PARALLEL_LEVEL:-2}" -E "^(${exclude//./\\.})\$" "$@"
  exit 0
fi
# Orca runs once per user: the tests under it (those holding ctest's orca
# lock) come last, one at a time, and hold /tmp/orvadel-orca.lock too, which
# .ci/architectures shares with the machine, so that they never meet an
# Orca started outside this root.
under_orca=$(ctest --preset "$arch" --show-only=json-v1 | /usr/bin/python3 -c '
import json, sys
for test in json.load(sys.stdin)["tests"]:
    for prop in test.get("properties", []):
        if prop["name"] == "RESOURCE_LOCK" and "orca" in prop["value"]:
            print(test["name"])' | paste -sd '|')
ctest --preset "$arch" -j "${CTEST_PARALLEL_LEVEL:-2}" -E "^(${exclude//./\\.}${under_orca:+|${under_orca//./\\.}})\$" "$@"
if [ -n "$under_orca" ]; then
  echo "== $arch: the tests under Orca: ${under_orca//|/ }"
  flock /tmp/orvadel-orca.lock ctest --preset "$arch" -R "^(${under_orca//./\\.})\$" -E "^(${exclude//./\\.})\$" "$@"
fi
package
