// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ReleasePages.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

void ReleasePages(void* data, std::size_t bytes)
{
    const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    char* const first = static_cast<char*>(data);
    const std::uintptr_t misalignment = reinterpret_cast<std::uintptr_t>(first) % page;
    const std::size_t skip = misalignment == 0 ? 0 : page - misalignment;
    if (bytes <= skip)
        return;
    const std::size_t length = (bytes - skip) / page * page;
    if (length > 0 && ::madvise(first + skip, length, MADV_DONTNEED) != 0) {
        // Refused: the pages stay until the buffer is freed, which costs
        // memory for a while and nothing else.
    }
}
