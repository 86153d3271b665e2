// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SpareThread.h"

#include <cstddef>
#include <future>
#include <thread>
#include <utility>

namespace fastrewrite
{

// Runs work(begin, end) on the two halves of [0, n), the second on another
// thread when n is at least `minimum` and there is a second processor, and
// returns both results in order. Exceptions reach the caller.
template <class Work> auto inTwoHalves(size_t n, size_t minimum, Work work)
{
    using Result = decltype(work(size_t(0), size_t(0)));
    if (n < minimum || std::thread::hardware_concurrency() < 2) {
        Result first = work(size_t(0), n);
        return std::pair<Result, Result>(std::move(first), Result());
    }
    const size_t mid = n / 2;
    auto second = SpareThread::async([&work, mid, n] { return work(mid, n); });
    Result first = work(size_t(0), mid);
    // With no thread to be had, the second half after the first.
    return std::pair<Result, Result>(std::move(first), second.valid() ? second.get() : work(mid, n));
}

} // namespace fastrewrite
