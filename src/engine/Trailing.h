// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

// Bytes [0, filled) of a whole read, handed on as they arrive; `toEnd` on
// the last call, when they are all of them.
using Arrived = std::function<void(const char* data, std::size_t filled, bool toEnd)>;

// Hands a buffer's bytes on as they are filled, on a thread of its own
// trailing the one that fills it: when the filler checked their UTF-8
// itself, that alone took a quarter of a big read's time, while the second
// processor idles once PagesAhead is done.
class Trailing
{
public:
    // `data`'s bytes from `from` on, as they are filled.
    Trailing(const char* data, std::size_t from, const Arrived& arrived);
    ~Trailing() { stop(); }
    Trailing(const Trailing&) = delete;
    Trailing& operator=(const Trailing&) = delete;

    // False when no thread was to be had: the filler hands the bytes on itself.
    bool started() const { return m_thread.joinable(); }
    // Returns once every byte filled is handed on; throws what handing on
    // threw (memory running out), so that the read fails with it.
    void finish();
    void filledTo(std::size_t end);

private:
    void run();
    void stop();

    const char* m_data;
    const Arrived& m_arrived;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_filled;
    std::size_t m_handed;
    bool m_done = false;
    // Read only once the thread is joined.
    std::exception_ptr m_failure;
    std::thread m_thread;
};
