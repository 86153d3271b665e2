// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/DelimitersAsRead.h"

#include "engine/ByteSearch.h"
#include "engine/EncodedRemoval.h"
#include "engine/PreparedFile.h"

#include <algorithm>
#include <utility>

DelimitersAsRead::DelimitersAsRead(const EncodedRemoval& removal, std::size_t size)
    : m_removal(removal)
    , m_walk(removal.x().size())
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
    if (m_data != filled.data()) {
        m_hashing = m_data == nullptr;
        m_data = filled.data();
    }
    if (m_hashing)
        walk(filled);
    m_complete = toEnd;
}

void DelimitersAsRead::walk(std::string_view filled)
{
    m_walk.walk(
        m_found, [&](std::size_t middle) { m_hasher = fastrewrite::SpanHasher(filled.data() + middle); },
        [&](std::size_t middle, std::size_t y) {
            m_found.middleHashes.push_back(m_hasher.hash(y - middle));
        });
    // Every Y before the searched end is known, so an open middle's Y is no
    // nearer: its bytes up to there are hashed already.
    if (const auto middle = m_walk.open(); middle && m_searched > *middle)
        static_cast<void>(m_hasher.hash(m_searched - *middle));
}

bool DelimitersAsRead::giveTo(PreparedFile& file)
{
    // A file read into units (UTF-16) never reaches the end here.
    if (!m_complete || !file.removal || !file.removal->sameBytesAs(m_removal))
        return false;
    if (!m_hashing)
        m_found.middleHashes.clear();
    file.containsBoth = !m_found.xs.empty() && !m_found.ys.empty();
    file.delimiters = file.containsBoth ? std::move(m_found) : fastrewrite::Delimiters();
    return true;
}
