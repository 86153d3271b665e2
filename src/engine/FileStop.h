// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>

// Whether the file in hand is to be given up, asked between the passes of
// its rewriting and between the phases of its processing. After the first
// stop request the file may still finish within the grace; once the grace is
// over, or after a second request, it is given up, and stays so. A file given
// up leaves nothing behind: it is given up before its result is written.
// Asked from a file's reading thread too (ReaderThread), so asking is
// guarded; moving one is not.
class FileStop
{
public:
    // Never gives up.
    FileStop() = default;
    // `requests` gives how many stop requests were made so far.
    FileStop(std::function<int()> requests, std::chrono::milliseconds grace);
    FileStop(FileStop&& other) noexcept;
    FileStop& operator=(FileStop&& other) noexcept;
    ~FileStop() = default;
    FileStop(const FileStop&) = delete;
    FileStop& operator=(const FileStop&) = delete;

    bool givenUp();

private:
    std::function<int()> m_requests;
    std::chrono::milliseconds m_grace { 0 };
    std::mutex m_mutex;
    std::optional<std::chrono::steady_clock::time_point> m_firstSeen;
    bool m_givenUp = false;
};
