// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

// Buffers of many megabytes (a big file's bytes, the middle index of a
// million middles) are filled page by page, and with ordinary 4 KiB pages a
// hundred megabytes cost twenty-five thousand page faults, a good part of
// the whole rewriting. Asking for huge pages where the system offers them
// cuts that to a few dozen. Only advice: where huge pages are off, nothing
// changes.
void AdviseHugePages(void* data, std::size_t bytes);

// Gives the whole pages inside a buffer back to the system: a buffer read
// once and no longer needed, long before it is freed. What they held reads
// as zeros afterwards.
void ReleasePages(void* data, std::size_t bytes);

// An allocator that gives big allocations huge-page advice.
template <class T> struct LargeAllocator {
    using value_type = T;

    LargeAllocator() = default;
    template <class U> LargeAllocator(const LargeAllocator<U>&) noexcept { }

    T* allocate(std::size_t n)
    {
        if (n > std::size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        // malloc(0) may give a null pointer, which is no failure.
        void* p = std::malloc(n == 0 ? 1 : n * sizeof(T));
        if (!p)
            throw std::bad_alloc();
        AdviseHugePages(p, n * sizeof(T));
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) noexcept { std::free(p); }

    template <class U> bool operator==(const LargeAllocator<U>&) const noexcept { return true; }
};
