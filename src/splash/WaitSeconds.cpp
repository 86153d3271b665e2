// SPDX-License-Identifier: GPL-3.0-or-later
#include "splash/WaitSeconds.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <cmath>

void WaitSeconds(double seconds)
{
    // Also turns NaN and negative durations away before they are converted.
    if (!(seconds > 0))
        return;
    // A day is far beyond any sensible wait and keeps the conversion in range.
    const auto total
        = std::chrono::nanoseconds(static_cast<qint64>(std::ceil(std::fmin(seconds, 86400.0) * 1e9)));

    QElapsedTimer clock;
    clock.start();
    for (auto left = total - std::chrono::nanoseconds(clock.nsecsElapsed()); left.count() > 0;
         left = total - std::chrono::nanoseconds(clock.nsecsElapsed())) {
        QEventLoop loop;
        // A timer may fire a little early; the loop then waits for the rest.
        QTimer::singleShot(
            std::chrono::ceil<std::chrono::milliseconds>(left), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
}
