// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FileStop.h"

#include <utility>

FileStop::FileStop(std::function<int()> requests, std::chrono::milliseconds grace)
    : m_requests(std::move(requests))
    , m_grace(grace)
{
}

// std::mutex cannot be moved, so each object keeps its own mutex and only the other fields are
// taken over.
FileStop::FileStop(FileStop&& other) noexcept
    : m_requests(std::move(other.m_requests))
    , m_grace(other.m_grace)
    , m_firstSeen(other.m_firstSeen)
    , m_givenUp(other.m_givenUp)
{
}

FileStop& FileStop::operator=(FileStop&& other) noexcept
{
    m_requests = std::move(other.m_requests);
    m_grace = other.m_grace;
    m_firstSeen = other.m_firstSeen;
    m_givenUp = other.m_givenUp;
    return *this;
}

bool FileStop::givenUp()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Without a request source this never gives up, and once given up it answers so without asking
    // again.
    if (m_givenUp || !m_requests)
        return m_givenUp;
    const int requests = m_requests();
    if (requests <= 0)
        return false;
    // The grace counts from the first check that sees a request.
    const auto now = std::chrono::steady_clock::now();
    if (!m_firstSeen)
        m_firstSeen = now;
    // With a 500 ms grace and one request seen at 0 ms and again at 600 ms, the first check keeps
    // the file and the second gives it up; two requests give it up at once.
    m_givenUp = requests >= 2 || now - *m_firstSeen >= m_grace;
    return m_givenUp;
}
