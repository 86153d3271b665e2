// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/BatchRunHost.h"

#include <QStringList>

// Records everything a run shows, in order, as one line per event.
class RecordingHost : public BatchRunHost
{
public:
    void showMessage(BatchMessage, const QString& text) override { events << "message: " + text; }
    void reportFailure(const StepFailure& failure, const QString& outputPath) override
    {
        events << QString("failure %1: %2 | %3").arg(failure.step).arg(failure.description, outputPath);
    }
    void setBusy(bool busy) override { events << (busy ? "busy" : "idle"); }
    // No stop request for the first `quietStopChecks` questions, then `stops`.
    int stopRequests() const override { return ++stopChecks > quietStopChecks ? stops : 0; }

    // The events without the repeated busy calls of the loop.
    QStringList withoutBusy() const
    {
        QStringList filtered = events;
        filtered.removeAll("busy");
        return filtered;
    }

    QStringList events;
    int quietStopChecks = 0;
    int stops = 0;
    mutable int stopChecks = 0;
};
