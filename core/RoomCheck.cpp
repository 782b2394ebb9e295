// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "core/RoomCheck.h"

#include <sys/mman.h>

#include <limits>

#include "core/Types.h"

namespace orvadel {

// Maps (never touches) and unmaps a block: whether the address space and
// the commit charge for it are there now.
void RequireRoom(std::size_t peak_bytes) {
  const std::size_t size =
      peak_bytes > std::numeric_limits<std::size_t>::max() - kRoomToShow ? std::numeric_limits<std::size_t>::max()
                                                                         : peak_bytes + kRoomToShow;
  void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) throw EOutOfMemory(kOutOfMemoryMessage);
  munmap(block, size);
}

}  // namespace orvadel
