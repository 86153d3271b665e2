// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DropBehind.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace
{

// Smaller reads are left to the system: they weigh little beside memory.
constexpr qint64 kWatchedFrom = qint64(64) << 20;

// Dropped 32 MB at a time: a call per read of a megabyte would cost more
// than freeing the pages early gains.
constexpr qint64 kDropStep = qint64(32) << 20;

// Whether the range is mostly not in the cache: its first pages may be,
// once its format was looked at, or what a collecting pass read before.
// Asked through a mapping that is never touched, so that a file cut short
// meanwhile does no harm; a file system that maps no files counts as cached.
bool mostlyUncached(int fd, qint64 offset, qint64 bytes)
{
    void* const mapped = ::mmap(nullptr, std::size_t(bytes), PROT_READ, MAP_SHARED, fd, off_t(offset));
    if (mapped == MAP_FAILED)
        return false;
    const auto page = qint64(::sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> resident(std::size_t((bytes + page - 1) / page));
    const bool asked = ::mincore(mapped, std::size_t(bytes), resident.data()) == 0;
    ::munmap(mapped, std::size_t(bytes));
    const auto cached = std::count_if(
        resident.begin(), resident.end(), [](unsigned char flags) { return (flags & 1) != 0; });
    return asked && std::size_t(cached) * 8 < resident.size();
}

} // namespace

DropBehind::DropBehind(int fd, qint64 offset, qint64 bytes)
    : m_dropped(offset)
{
    if (bytes >= kWatchedFrom && offset >= 0 && mostlyUncached(fd, offset, bytes))
        m_fd = fd;
}

void DropBehind::readTo(qint64 end)
{
    if (m_fd < 0 || end < m_dropped + kDropStep)
        return;
    if (::posix_fadvise(m_fd, off_t(m_dropped), off_t(end - m_dropped), POSIX_FADV_DONTNEED) != 0) {
        // Only advice: pages the system keeps are merely not given back early.
    }
    m_dropped = end;
}
