// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HugePages.h"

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
    if (length > 0 && ::madvise(first + skip, length, MADV_HUGEPAGE) != 0) {
        // Refused (huge pages off, an old kernel): ordinary pages work the
        // same, only with more faults, so there is nothing to report.
    }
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
    if (length > 0 && ::madvise(first + skip, length, MADV_DONTNEED) != 0) {
        // Refused: the pages stay until the buffer is freed, which costs
        // memory for a while and nothing else.
    }
}
