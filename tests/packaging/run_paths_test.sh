#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

# No binary of the build tree looks for libraries in the working folder or
# beside itself: a run path may hold only absolute folders, never an empty
# entry (the working folder), a relative one or $ORIGIN.
#
# usage: run_paths_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
checked=0
bad=0
while IFS= read -r -d '' file; do
  head -c4 "$file" | grep -q $'^\x7fELF' || continue
  checked=$((checked + 1))
  paths=$(readelf -d "$file" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]$/\2/p')
  [ -n "$paths" ] || continue
  IFS=: read -r -a entries <<< "$paths:"
  for entry in "${entries[@]}"; do
    case "$entry" in
      /*) case "$entry" in *'$ORIGIN'* | *'${ORIGIN}'*) ;; *) continue ;; esac ;;
    esac
    echo "${file#"$build"/}: run path [$paths] has the entry '$entry'"
    bad=1
    break
  done
done < <(find "$build" -type f -perm -u+x -print0)
((checked > 0)) || { echo "no binaries under $build"; exit 1; }
((bad == 0)) || exit 1
echo "$checked binaries, none with an empty, relative or \$ORIGIN run path"
