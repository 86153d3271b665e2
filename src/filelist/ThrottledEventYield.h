// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>

// A yield function for long walks on the user-interface thread: lets pending
// events through at most once per interval, so the window stays responsive
// while a walk that yields once per directory entry runs at full speed. It
// never stops a walk.
class ThrottledEventYield
{
public:
    explicit ThrottledEventYield(int intervalMs = 15);

    // Always true: the walk goes on.
    bool operator()();

private:
    int m_intervalMs;
    QElapsedTimer m_sinceLast;
};
