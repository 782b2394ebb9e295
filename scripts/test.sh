#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds the program and runs the whole test
# suite: once optimised (release preset), once under AddressSanitizer and
# UndefinedBehaviorSanitizer (sanitize preset).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

presets=("$@")
if ((${#presets[@]} == 0)); then presets=(release sanitize); fi

for preset in "${presets[@]}"; do
  echo "== ${preset}: configure, build, test"
  cmake --preset "${preset}"
  cmake --build --preset "${preset}"
  ctest --preset "${preset}"
done
