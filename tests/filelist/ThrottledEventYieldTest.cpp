// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelist/ThrottledEventYield.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace
{

// Counts deliveries of queued calls posted to the application object; they run only when events
// are processed.
struct PostedEvents {
    int delivered = 0;
    void post()
    {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [this] { ++delivered; }, Qt::QueuedConnection);
    }
};

} // namespace

TEST(ThrottledEventYield, firstCallProcessesEvents_nextWithinIntervalDoesNot)
{
    PostedEvents events;
    // The interval is an hour, so the second call falls inside it and the second posted call stays
    // undelivered.
    ThrottledEventYield yield(60 * 60 * 1000);
    events.post();
    yield();
    EXPECT_EQ(events.delivered, 1);
    events.post();
    yield();
    EXPECT_EQ(events.delivered, 1);
    // Delivers the leftover call so that it does not spill into a later test.
    QCoreApplication::processEvents();
}

TEST(ThrottledEventYield, afterInterval_processesAgain)
{
    PostedEvents events;
    // With a zero interval every call processes events, so each post is delivered at once.
    ThrottledEventYield yield(0);
    for (int call = 1; call <= 3; ++call) {
        events.post();
        yield();
        EXPECT_EQ(events.delivered, call);
    }
}
