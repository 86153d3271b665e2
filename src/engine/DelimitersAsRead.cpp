// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/DelimitersAsRead.h"

#include "engine/ByteSearch.h"
#include "engine/EncodedRemoval.h"
#include "engine/PreparedFile.h"

#include <algorithm>
#include <utility>

DelimitersAsRead::DelimitersAsRead(const EncodedRemoval& removal, std::size_t size)
    : m_removal(removal)
{
    fastrewrite::ReserveStarts(m_found.xs, size, removal.x().size());
    fastrewrite::ReserveStarts(m_found.ys, size, removal.y().size());
}

void DelimitersAsRead::operator()(std::string_view filled, bool toEnd)
{
    // A start is searched once both strings would fit after it, until the end.
    const std::size_t reach = std::max(m_removal.x().size(), m_removal.y().size()) - 1;
    const std::size_t below = toEnd ? filled.size() : filled.size() - std::min(filled.size(), reach);
    if (below > m_searched) {
        FindAllBytes(filled.data(), filled.size(), m_searched, below, m_removal.x(), m_removal.y(),
            m_found.xs, m_found.ys);
        m_searched = below;
    }
    m_complete = toEnd;
}

bool DelimitersAsRead::giveTo(PreparedFile& file)
{
    // A file read into units (UTF-16) never reaches the end here.
    if (!m_complete || !file.removal || !file.removal->sameBytesAs(m_removal))
        return false;
    file.containsBoth = !m_found.xs.empty() && !m_found.ys.empty();
    file.delimiters = file.containsBoth ? std::move(m_found) : fastrewrite::Delimiters();
    return true;
}
