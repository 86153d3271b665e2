// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/HugePages.h"

#include <cstddef>
#include <cstdlib>
#include <new>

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
