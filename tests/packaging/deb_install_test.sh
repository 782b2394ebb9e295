#!/usr/bin/env bash
# Builds the Debian package from a release build, installs it the way a user
# would, starts the installed program in a real X session, closes it, and
# removes the package again.
#
# usage: deb_install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)

if [ "$(id -u)" -ne 0 ]; then
  echo "installing a package needs root; skipped"
  exit 77
fi
if dpkg-query -W -f='${Status}' orvadel 2>/dev/null | grep -q 'install ok installed'; then
  echo "an orvadel package is installed already; refusing to replace it"
  exit 1
fi

work=$(mktemp -d)
cleanup() {
  if dpkg-query -W -f='${Status}' orvadel 2>/dev/null | grep -q 'install ok installed'; then
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq orvadel >/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

(cd "$build" && cpack -G DEB -B "$work" >/dev/null)
deb=$(find "$work" -maxdepth 1 -name 'orvadel_*.deb' | head -n1)
[ -n "$deb" ] || { echo "cpack made no package"; exit 1; }

echo "== $(basename "$deb")"
dpkg-deb -f "$deb" Package Version Depends
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6svg6 qt6-translations-l10n libc6; do
  case "$depends" in
    *"$needed"*) ;;
    *) echo "the package does not depend on $needed"; exit 1 ;;
  esac
done
dpkg-deb -c "$deb" | awk '{print $6}' | sort > "$work/contents"
for path in ./usr/bin/orvadel ./usr/share/applications/org.example.Orvadel.desktop \
            ./usr/share/metainfo/org.example.Orvadel.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/apps/org.example.Orvadel.svg \
            ./usr/share/icons/hicolor/16x16/apps/org.example.Orvadel.png \
            ./usr/share/icons/hicolor/256x256/apps/org.example.Orvadel.png; do
  grep -qx "$path" "$work/contents" || { echo "the package lacks $path"; exit 1; }
done

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
test -x /usr/bin/orvadel
desktop-file-validate /usr/share/applications/org.example.Orvadel.desktop

# The installed binary, not the build tree's, through the same end-to-end
# check of the main window.
/usr/bin/python3 "$source/tests/e2e/test_main_window.py" --screenshots "$work/screenshots" /usr/bin/orvadel

DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq orvadel >/dev/null
if [ -e /usr/bin/orvadel ]; then
  echo "removing the package left /usr/bin/orvadel behind"
  exit 1
fi
echo "installed, started, closed and removed"
