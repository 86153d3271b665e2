// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

// A buffer of bytes that starts on a page boundary, for reads of a file's
// pieces (which start on one too). Where a piece lands 8 to 24 bytes into a
// page, as in a block of a megabyte from new, the kernel's copy stalls on
// its own loads and stores 4 KiB apart: a gigabyte read a megabyte at a time
// took 0.70 s instead of 0.15 s on this machine.
class PageBlock
{
public:
    explicit PageBlock(std::size_t bytes)
        : m_data(static_cast<char*>(std::aligned_alloc(page, (bytes + page - 1) / page * page)))
    {
        if (!m_data)
            throw std::bad_alloc();
    }
    char* data() const { return m_data.get(); }

private:
    static constexpr std::size_t page = 4096;
    struct Free {
        void operator()(char* p) const { std::free(p); }
    };
    std::unique_ptr<char, Free> m_data;
};
