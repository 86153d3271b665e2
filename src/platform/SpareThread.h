// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <future>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

// Threads started only to go faster. Where the system has none to give (a
// limit on tasks: a container's pids limit, systemd's TasksMax, ulimit -u),
// starting one fails with EAGAIN; these then hand back none, and the caller
// does the work itself rather than fail it.
class SpareThread
{
public:
    // `work` on a thread of its own; not joinable when none was to be had.
    template <class Work> static std::thread start(Work&& work)
    {
        try {
            failIfRefused();
            return std::thread(std::forward<Work>(work));
        } catch (const std::system_error&) {
            return {};
        }
    }

    // `work`'s result, from a thread of its own; not valid when none was to be had.
    template <class Work> static std::future<std::invoke_result_t<std::decay_t<Work>>> async(Work&& work)
    {
        try {
            failIfRefused();
            return std::async(std::launch::async, std::forward<Work>(work));
        } catch (const std::system_error&) {
            return {};
        }
    }

    // For tests: while set, starting a thread fails as under such a limit
    // (failIfRefused throws the system's error, caught as that would be).
    static void refuseAll(bool refuse);

private:
    static void failIfRefused();
};
