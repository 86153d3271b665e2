// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FileStop.h"

#include <utility>

FileStop::FileStop(std::function<int()> requests, std::chrono::milliseconds grace)
    : m_requests(std::move(requests))
    , m_grace(grace)
{
}

bool FileStop::givenUp()
{
    if (m_givenUp || !m_requests)
        return m_givenUp;
    const int requests = m_requests();
    if (requests <= 0)
        return false;
    // The grace counts from the first check that sees a request.
    const auto now = std::chrono::steady_clock::now();
    if (!m_firstSeen)
        m_firstSeen = now;
    m_givenUp = requests >= 2 || now - *m_firstSeen >= m_grace;
    return m_givenUp;
}
