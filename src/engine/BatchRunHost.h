// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/GuardedCommand.h"
#include "engine/TextFormat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The messages a batch run shows, so that a caller can tell them apart
// (the command line keeps quiet about some of them).
enum class BatchMessage {
    MissingStrings, // "Fill out starting text (or character) and fill out ending text (or character)."
    EmptyList, // "No files in list."
    StringNotFound, // "String not found in: " + path
    Done, // "Done. The files have been modified." or, after failures, how many files failed
};

// One file's result as the run would write it, for a host that takes results
// itself instead (a preview, standard output). The views are valid only during
// the call.
struct BatchResult {
    QString path; // as listed
    QString outputPath; // where it would be written
    QByteArrayView original; // the file's bytes as read
    QByteArrayView result; // the result's bytes, in the file's encoding
    TextFormat format;
    qsizetype stretches = 0; // stretches from an X to the next Y found in the file
};

// How a batch run talks to whoever started it: the desktop program shows
// message boxes and the error report; the command line writes to stderr.
class BatchRunHost
{
public:
    virtual ~BatchRunHost() = default;

    // One message, in the run's own words (an OK-only box with the application title).
    virtual void showMessage(BatchMessage kind, const QString& text) = 0;

    // A failed step: its number and the platform's description, with the output
    // path current at the failure (empty before the first one is formed). The
    // run goes on after this returns.
    virtual void reportFailure(const StepFailure& failure, const QString& outputPath) = 0;

    // The busy pointer: on (11) as the first file is taken up, off (0) at the
    // end. Never touched when the run refuses to start.
    virtual void setBusy(bool busy) = 0;

    // Called as each listed file is taken up (index from 0), before its output
    // path is formed; for progress displays and for naming the file in reports.
    virtual void fileStarted(qsizetype index, qsizetype count, const QString& path)
    {
        Q_UNUSED(index);
        Q_UNUSED(count);
        Q_UNUSED(path);
    }

    // Results are put in place in groups, so a failure of an earlier file can
    // come after a later one was taken up: this names the file the reports
    // that follow belong to (and then the current one again).
    virtual void fileResumed(qsizetype index, const QString& path)
    {
        Q_UNUSED(index);
        Q_UNUSED(path);
    }

    // The bytes of the listed name that stands for the host's own stream
    // (BatchRun::Config::hostStream), read in its turn on the run's own
    // thread. Throws CommandError like a read.
    virtual QByteArray readInput(const QString& path)
    {
        Q_UNUSED(path);
        return {};
    }

    // A result that goes to the host instead of being written (every result
    // of a preview, BatchRun::Config::resultsToHost, and the host stream's).
    // Throws CommandError when the result cannot be delivered.
    virtual void takeResult(const BatchResult& result) { Q_UNUSED(result); }
};
