#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Builds the Debian source and binary packages from this tree with
# dpkg-buildpackage, as a Debian build machine would: the upstream tarball is
# made from the tree without debian/, the source package from it and
# debian/, and the binary packages from the source package.
#   bash scripts/build-deb.sh [OUT_DIR]     (default build/deb)
# On Debian 12 the package is built as a backport (version ~bpo12+1 for
# bookworm-backports), as Debian's own packages from Debian 13 are: the
# packaging follows the newer release's policy, which the older release's
# lintian accepts only of a backport. Extra arguments for dpkg-buildpackage
# come from ORVADEL_DPKG_BUILDPACKAGE_ARGS (for example -b, or -B); the
# build runs as the calling user and needs the Build-Depends installed
# (apt-get build-dep ./, as root).
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
out=$(mkdir -p "${1:-build/deb}" && cd "${1:-build/deb}" && pwd)

version=$(dpkg-parsechangelog -SVersion)
upstream=${version%-*}
epoch=$(dpkg-parsechangelog -STimestamp)
release=$(. "${ORVADEL_OS_RELEASE:-/etc/os-release}" && echo "${VERSION_CODENAME-}")

work=$(mktemp -d "${TMPDIR:-/tmp}/orvadel-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The upstream tarball: the tracked files when this is a git checkout, or
# else every file but the build trees; sorted, owned by root and dated by the
# changelog, so the same tree always gives the same tarball.
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git -C "$source" ls-files -z --cached --others --exclude-standard -- . ':!:debian' ':!:build'
else
  find . -path ./.git -prune -o -path ./build -prune -o -path ./debian -prune -o ! -type d -printf '%P\0'
fi | LC_ALL=C sort -z > "$work/files"
mkdir "$work/src"
tar -C "$source" --null --files-from="$work/files" --transform="s,^,orvadel-$upstream/," \
  --sort=name --format=gnu --owner=0 --group=0 --numeric-owner --mode='u+rw,go=rX' \
  --mtime="@$epoch" -cf - | xz -6 -T1 > "$work/src/orvadel_$upstream.orig.tar.xz"

tar -C "$work/src" -xJf "$work/src/orvadel_$upstream.orig.tar.xz"
tree=$work/src/orvadel-$upstream
cp -a debian "$tree/debian"

changes_since=()
if [ "$release" = bookworm ]; then
  backport="$version~bpo12+1"
  { printf 'orvadel (%s) bookworm-backports; urgency=medium\n\n' "$backport"
    printf '  * Rebuild for bookworm-backports.\n\n'
    # a minute after the release it backports, so that the same tree always
    # gives the same backport
    printf ' -- The Orvadel developers <orvadel@example.org>  %s\n\n' "$(date -u -R -d "@$((epoch + 60))")"
    cat debian/changelog; } > "$tree/debian/changelog"
  # the backport's changes file carries the entries of the release it
  # backports too
  changes_since=("-v$upstream-0")
fi

read -r -a extra <<< "${ORVADEL_DPKG_BUILDPACKAGE_ARGS-}"
(cd "$tree" && dpkg-buildpackage -us -uc "${changes_since[@]}" "${extra[@]}")
find "$work/src" -maxdepth 1 -type f -exec cp -t "$out" {} +
echo "== the packages are in $out:"
ls "$out"
