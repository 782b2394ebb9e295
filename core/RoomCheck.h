// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Room in the address space for a calculation, checked before it starts.
//
// GMP, and MPFR on top of it, cannot hand a failed allocation back to their
// caller: their manuals let an allocation function only succeed or end the
// program. So a calculation estimates from its inputs the most memory it
// will take and checks that the address space has room for that, and for
// showing what comes of it, before it computes anything; without the room it
// fails with EOutOfMemory. Should GMP still run out later, the program ends
// as GMP ends it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orvadel {

// Besides a calculation's own peak: laying out and painting a result of up
// to 10,000 digits, or the failure box.
inline constexpr std::size_t kRoomToShow = std::size_t{16} << 20;

// Throws EOutOfMemory when the address space has no room now for
// `peak_bytes` and kRoomToShow besides.
void RequireRoom(std::size_t peak_bytes);

// The peak memory of a calculation whose largest number has at most
// `largest_bits` bits: GMP's products, divisions and conversions to text
// take about five times their largest operand at their peak (6.2 and 6.3,
// measured on the calculations with the largest results); eight times
// leaves a margin.
constexpr std::size_t PeakBytesForNumbers(std::uint64_t largest_bits) {
  return 8 * static_cast<std::size_t>(largest_bits / 8 + 1) + (std::size_t{64} << 10);
}

}  // namespace orvadel
