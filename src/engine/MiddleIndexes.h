// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/FastRewrite.h"
#include "engine/TextCodec.h"

class MiddleList;

// A run's middles indexed for the fast rewriting, once for each kind of unit
// that files are searched in: UTF-16 code units, UTF-8 bytes and Windows-1252
// bytes. Each index catches up with the list when asked for, so it only ever
// appends. A middle that an encoding cannot hold exactly is kept in that
// encoding's index as absent: no file in that encoding can contain it.
class MiddleIndexes
{
public:
    // A caller that appends middles to the list may append their units here at once.
    fastrewrite::MiddleIndex<char16_t>& utf16(const MiddleList& list);
    // `encoding` is UTF-8 or Windows-1252. A caller that appends a middle to
    // the list may append its bytes here at once, sparing the encoding.
    fastrewrite::MiddleIndex<char>& bytes(const MiddleList& list, TextEncoding encoding);

private:
    fastrewrite::MiddleIndex<char16_t> m_utf16;
    fastrewrite::MiddleIndex<char> m_utf8;
    fastrewrite::MiddleIndex<char> m_windows1252;
};
