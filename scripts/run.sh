#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds the calculator and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target orvadel
exec build/release/app/orvadel "$@"
