#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Runs scripts/setup.sh against stand-ins for id, dpkg-query, locale, sudo and
# apt-get on a PATH of their own, so that nothing is installed: each case sets
# who runs it, what is installed and whether sudo exists, and checks what the
# script asked apt-get and sudo to do and what it told the user.
#
# usage: setup_script_test.sh SOURCE_DIR
set -euo pipefail
setup=$(cd "$1" && pwd)/scripts/setup.sh
bash=$(command -v bash)
real_env=$(command -v env)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin=$work/bin
mkdir "$bin"

cat > "$bin/id" <<'EOF'
#!/bin/sh
[ "$1" = -u ] && echo "$FAKE_UID"
EOF
# Every package asked for is installed except those in FAKE_MISSING ("*" for
# all); those in FAKE_REMOVED were removed and left their configuration.
cat > "$bin/dpkg-query" <<'EOF'
#!/bin/bash
shift 2
status=0
for p in "$@"; do
  if [ "$FAKE_MISSING" = "*" ] || [[ " $FAKE_MISSING " == *" $p "* ]]; then
    if [[ " ${FAKE_REMOVED-} " == *" $p "* ]]; then
      echo "$p deinstall ok config-files"
    else
      echo "dpkg-query: no packages found matching $p" >&2
      status=1
    fi
  else
    echo "$p install ok installed"
  fi
done
exit $status
EOF
cat > "$bin/locale" <<'EOF'
#!/bin/sh
printf '%s\n' C C.utf8 POSIX $FAKE_LOCALES
EOF
cat > "$bin/apt-get" <<'EOF'
#!/bin/sh
echo "DEBIAN_FRONTEND=${DEBIAN_FRONTEND-} apt-get $*" >> "$LOG"
EOF
cat > "$bin/sudo" <<'EOF'
#!/bin/sh
echo "sudo $*" >> "$LOG"
EOF
chmod +x "$bin"/*
ln -s "$real_env" "$bin/env"
nosudo=$work/nosudo
mkdir "$nosudo"
for tool in id dpkg-query locale apt-get env; do ln -s "$bin/$tool" "$nosudo/$tool"; done

failures=0
fail() {
  echo "FAIL [$case]: $*"
  echo "  exit $status; stdout: $(cat "$work/out")"
  echo "  stderr: $(cat "$work/err")"
  echo "  calls:"; sed 's/^/    /' "$work/log"
  failures=$((failures + 1))
}

# run_case NAME MODE UID SUDO(yes|no) MISSING LOCALES [REMOVED]
run_case() {
  case=$1
  local path=$nosudo
  if [ "$4" = yes ]; then path=$bin; fi
  : > "$work/log"
  status=0
  "$real_env" -i PATH="$path" LOG="$work/log" FAKE_UID="$3" FAKE_MISSING="$5" FAKE_LOCALES="$6" \
    FAKE_REMOVED="${7-}" ORVADEL_OS_RELEASE="$work/os-release-${release:-bookworm}" \
    "$bash" "$setup" $2 > "$work/out" 2> "$work/err" || status=$?
}
# The releases' own /etc/os-release, as far as the script reads it.
for codename in bookworm trixie; do
  printf 'PRETTY_NAME="Debian GNU/Linux"\nID=debian\nVERSION_CODENAME=%s\n' "$codename" > "$work/os-release-$codename"
done
expect_status() { [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"; }
expect_calls() {
  local expected
  expected=$(printf '%s\n' "$@")
  [ "$(cat "$work/log")" = "$expected" ] || fail "calls differ from:$(printf '\n    %s' "$@")"
}
expect_no_calls() { [ ! -s "$work/log" ] || fail "expected no apt-get or sudo call"; }
expect_quiet() { [ ! -s "$work/out" ] && [ ! -s "$work/err" ] || fail "expected no output"; }
# The one line telling a user without sudo what to run as root.
expect_root_line() {
  [ ! -s "$work/out" ] || fail "expected nothing on stdout"
  [ "$(wc -l < "$work/err")" -eq 1 ] || fail "expected exactly one line on stderr"
  [ "$(cat "$work/err")" = "$setup: not root and no sudo; run as root: $1" ] || fail "expected the line: run as root: $1"
}
# Packages named in the install request.
requested() { { grep -o ' install .*' "$work/log" || true; } | tr ' ' '\n' > "$work/requested"; }
expect_requested() { requested; grep -qx -- "$1" "$work/requested" || fail "$1 not requested"; }
expect_not_requested() { requested; ! grep -qx -- "$1" "$work/requested" || fail "$1 requested"; }

locale_step="(grep -qx 'ru_RU.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null || echo 'ru_RU.UTF-8 UTF-8' >> /etc/locale.gen) && locale-gen"

# Nothing to do: no apt-get, no sudo, no output, even where sudo is missing.
run_case "run, everything present, no sudo" run 1000 no "" ""
expect_status 0; expect_quiet; expect_no_calls
run_case "test, everything present, locale present, no sudo" test 1000 no "" "ru_RU.utf8"
expect_status 0; expect_quiet; expect_no_calls
run_case "test, locale spelled with UTF-8, no sudo" test 1000 no "" "ru_RU.UTF-8"
expect_status 0; expect_quiet; expect_no_calls

# Not root and no sudo: one line naming the missing packages, and nothing run.
run_case "run, two missing, no sudo" run 1000 no "g++ qt6-base-dev" ""
expect_status 1; expect_no_calls
expect_root_line "apt-get update && apt-get install -y --no-install-recommends g++ qt6-base-dev"
run_case "test, only the locale missing, no sudo" test 1000 no "" "de_DE.utf8"
expect_status 1; expect_no_calls
expect_root_line "$locale_step"
run_case "test, a package and the locale missing, no sudo" test 1000 no "lintian" ""
expect_status 1; expect_no_calls
expect_root_line "apt-get update && apt-get install -y --no-install-recommends lintian && $locale_step"

# Not root with sudo: only the missing packages, through sudo, with apt's
# questions switched off (sudo drops the caller's environment). A package
# removed with its configuration left behind counts as missing.
run_case "run, missing and removed, sudo" run 1000 yes "g++ libgmp-dev" "" "libgmp-dev"
expect_status 0; expect_quiet
expect_calls "sudo apt-get update -qq" \
             "sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends g++ libgmp-dev"
run_case "test, only the locale missing, sudo" test 1000 yes "" ""
expect_status 0
expect_calls "sudo sh -c $locale_step >/dev/null"

# Root: apt-get directly, sudo never used even where it exists.
run_case "run, one missing, root" run 0 yes "libgmp-dev" ""
expect_status 0; expect_quiet
expect_calls "DEBIAN_FRONTEND= apt-get update -qq" \
             "DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends libgmp-dev"

# The split: on an empty machine the run command asks for the compiler, Qt
# and what the program loads at run time, and for nothing only the tests use;
# the test command asks for both and the locale. Each release gets its own
# name for the Liberation fonts, and never the other's (on Debian 13
# fonts-liberation2 is an empty transitional package). No release needs an
# SVG icon engine: the window icon is PNG.
for release in bookworm trixie; do
  case $release in
    bookworm) own="fonts-liberation2"; other="fonts-liberation libqt6svg6 qt6-svg-plugins" ;;
    trixie) own="fonts-liberation"; other="fonts-liberation2 libqt6svg6 qt6-svg-plugins" ;;
  esac
  run_case "$release: run, nothing installed" run 1000 yes "*" ""
  expect_status 0
  for p in g++ cmake qt6-base-dev libgmp-dev qt6-translations-l10n $own; do
    expect_requested "$p"
  done
  for p in libgtest-dev libbenchmark-dev clang xvfb weston lintian librsvg2-bin locales $other; do
    expect_not_requested "$p"
  done
  grep -q locale-gen "$work/log" && fail "the run command generated the test locale"
  run_case "$release: test, nothing installed" test 1000 yes "*" ""
  expect_status 0
  for p in g++ qt6-base-dev libgtest-dev clang libclang-rt-dev llvm xvfb lintian locales $own; do
    expect_requested "$p"
  done
  for p in $other; do
    expect_not_requested "$p"
  done
  grep -q locale-gen "$work/log" || fail "the test command did not generate the test locale"
  expect_not_requested debootstrap
  run_case "$release: ci, nothing installed" ci 1000 yes "*" ""
  expect_status 0
  for p in g++ libgtest-dev clang xvfb debootstrap $own; do
    expect_requested "$p"
  done
done
release=

# Anything but run, test or ci is a usage error that touches nothing.
for mode in "" all "run test"; do
  run_case "mode '$mode'" "$mode" 1000 yes "*" ""
  expect_status 2; expect_no_calls
  grep -q "usage: .* run|test|ci" "$work/err" || fail "no usage line"
done

if ((failures)); then
  echo "$failures failed"
  exit 1
fi
echo "all cases passed"
