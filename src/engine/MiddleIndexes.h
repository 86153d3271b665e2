// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/MiddleIndex.h"
#include "engine/TextCodec.h"

#include <utility>

// A run's middles indexed for the fast rewriting, once for each kind of unit
// that files are searched in: UTF-16 code units, UTF-8 bytes and Windows-1252
// bytes. The list that owns them (`MiddleList`) keeps each one caught up, so
// an index only ever appends. A middle that an encoding cannot hold exactly is
// kept in that encoding's index as absent: no file in that encoding can
// contain it.
class MiddleIndexes
{
public:
    fastrewrite::MiddleIndex<char16_t>& utf16() { return m_utf16; }
    // `encoding` is UTF-8 or Windows-1252.
    fastrewrite::MiddleIndex<char>& bytes(TextEncoding encoding)
    {
        return encoding == TextEncoding::Windows1252 ? m_windows1252 : m_utf8;
    }

    // The UTF-8 index becomes the Windows-1252 one, or the other way round.
    void swapBytes() { std::swap(m_utf8, m_windows1252); }

private:
    fastrewrite::MiddleIndex<char16_t> m_utf16;
    fastrewrite::MiddleIndex<char> m_utf8;
    fastrewrite::MiddleIndex<char> m_windows1252;
};
