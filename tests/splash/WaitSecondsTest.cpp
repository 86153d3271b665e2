// SPDX-License-Identifier: GPL-3.0-or-later
#include "splash/WaitSeconds.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include <ctime>

namespace
{

// Sums the processor time used by all threads of this process, in seconds, so a test can tell
// sleeping from busy waiting.
double processCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

} // namespace

TEST(WaitSeconds, returnsAfterDurationOnMonotonicClock)
{
    // Without a monotonic clock a change of the system time during the wait could move elapsed()
    // and break both bounds.
    ASSERT_TRUE(QElapsedTimer::isMonotonic());
    QElapsedTimer clock;
    clock.start();
    WaitSeconds(0.25);
    EXPECT_GE(clock.elapsed(), 250);
    // The upper bound is loose on purpose for slow machines, yet still fails a wait that ignores
    // its argument and hangs.
    EXPECT_LT(clock.elapsed(), 2000);
}

TEST(WaitSeconds, dispatchesEventsWhileWaiting)
{
    int fired = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&fired] { ++fired; });
    // A 20 ms ticker over 0.3 s would fire about 15 times; at least 5 allows for scheduling
    // delays, while a wait that blocks the event loop would give none.
    ticker.start(20);
    WaitSeconds(0.3);
    EXPECT_GE(fired, 5);
}

TEST(WaitSeconds, sleepsInsteadOfSpinning)
{
    const double cpuBefore = processCpuSeconds();
    WaitSeconds(0.3);
    // A busy loop would burn the whole 0.3 s of processor time.
    EXPECT_LT(processCpuSeconds() - cpuBefore, 0.1);
}

TEST(WaitSeconds, zeroNegativeAndNanReturnAtOnce)
{
    // Each value must return within 100 ms; the value is streamed into the failure message so a
    // failure names the input that waited.
    for (double seconds : { 0.0, -5.0, std::nan("") }) {
        QElapsedTimer clock;
        clock.start();
        WaitSeconds(seconds);
        EXPECT_LT(clock.elapsed(), 100) << seconds;
    }
}
