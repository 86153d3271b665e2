// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/BatchRunHost.h"

#include <QStringList>

#include <atomic>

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
    void fileStarted(qsizetype index, qsizetype, const QString&) override
    {
        if (index == 0)
            stops += stopsAtFirstFile;
    }

    // The events without the repeated busy calls of the loop.
    QStringList withoutBusy() const
    {
        QStringList filtered = events;
        filtered.removeAll("busy");
        return filtered;
    }

    QStringList events;
    // Stop requests, counted as a front end counts them (the run reads them
    // through its config); `stopsAtFirstFile` arrive as the first file is
    // taken up, after the run's check before it.
    std::atomic<int> stops { 0 };
    int stopsAtFirstFile = 0;
};
