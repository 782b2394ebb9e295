#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Sets up a Debian 12 or 13 machine with what building and running the
# calculator needs, builds the program alone (no tests, no benchmarks) and
# starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh run
cmake --preset app >/dev/null
cmake --build --preset app
exec build/app/app/orvadel "$@"
