// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// What Qt reads from the environment as it starts, where a fresh machine or
// a bare session leaves it wanting: put right before Qt reads it, so that Qt
// has nothing to make up for, and nothing to warn about on the terminal.
#pragma once

namespace orvadel::platform {

// A UTF-8 character type where the user's settings choose none (no locale
// set, or the plain "C" or "POSIX"): Qt depends on one and, from 6.8, takes
// one itself with a warning otherwise. Every other category keeps what the
// user's settings give it, the numbers' among them. A character type the
// user did choose is left as it is.
void GiveUtf8CharacterType();

// The session's runtime folder (XDG_RUNTIME_DIR), which a desktop login
// gives; where none did (a console without a login manager, su, a chroot),
// the fallback XDG's base-directory rules ask for, the one Qt
// itself would fall back to: /tmp/runtime-USER, the user's alone. Qt 6.4
// looks into it at start and warns when it has to name it itself. Left to
// Qt, and to its warning, when that folder is not the user's alone.
void NameRuntimeDirectory();

}  // namespace orvadel::platform
