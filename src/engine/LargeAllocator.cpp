// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/LargeAllocator.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

void AdviseHugePages(void* data, std::size_t bytes)
{
    constexpr std::uintptr_t hugePage = std::uintptr_t(2) * 1024 * 1024;
    // Smaller buffers would not hold one whole huge page worth the advice.
    if (bytes < 4 * hugePage)
        return;
    // The whole huge pages inside the buffer, found by stepping the pointer
    // itself, so it keeps its provenance.
    char* const first = static_cast<char*>(data);
    const std::uintptr_t misalignment = reinterpret_cast<std::uintptr_t>(first) % hugePage;
    const std::size_t skip = misalignment == 0 ? 0 : hugePage - misalignment;
    const std::size_t length = (bytes - skip) / hugePage * hugePage;
    if (length > 0)
        ::madvise(first + skip, length, MADV_HUGEPAGE);
}

void ReleasePages(void* data, std::size_t bytes)
{
    const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    char* const first = static_cast<char*>(data);
    const std::uintptr_t misalignment = reinterpret_cast<std::uintptr_t>(first) % page;
    const std::size_t skip = misalignment == 0 ? 0 : page - misalignment;
    if (bytes <= skip)
        return;
    const std::size_t length = (bytes - skip) / page * page;
    if (length > 0)
        ::madvise(first + skip, length, MADV_DONTNEED);
}
