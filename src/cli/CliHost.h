// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/CommandLine.h"
#include "cli/OutputStream.h"
#include "cli/ProgressBar.h"
#include "engine/BatchRun.h"
#include "engine/BatchRunHost.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QSet>
#include <QString>

// A batch run as a Unix tool shows it: on stderr one line per failed file
// ("vellumine-cli: FILE: cannot read: REASON"), never a follow-on failure of
// the same file, and a summary at the end; previews and the results of "-"
// (standard input) go to stdout.
class CliHost : public BatchRunHost
{
    Q_DECLARE_TR_FUNCTIONS(CliHost)

public:
    struct Settings {
        bool quiet = false;
        bool inPlace = false; // results go over their files (or would, in a preview)
        CommandLine::Preview preview = CommandLine::Preview::None;
        bool colour = false; // colour the diff
        bool standardOutput = false; // a result goes to standard output ("-")
    };
    explicit CliHost(Settings settings);

    void showMessage(BatchMessage kind, const QString& text) override;
    void reportFailure(const StepFailure& failure, const QString& outputPath) override;
    void setBusy(bool busy) override;
    void fileStarted(qsizetype index, qsizetype count, const QString& path) override;
    void fileResumed(qsizetype index, const QString& path) override;
    QByteArray readInput(const QString& path) override;
    void takeResult(const BatchResult& result) override;

    // A line of its own on stderr ("vellumine-cli: " and the text), unless stderr is gone.
    void error(const QByteArray& text);
    // "4 files: 2 written, 1 unchanged, 1 lacked the strings, 0 failed".
    QByteArray summaryLine(const BatchRunSummary& summary) const;
    void printSummary(const BatchRunSummary& summary) { print(summaryLine(summary)); }
    // "4 files: 37 middles collected, 1 lacked the strings, 0 failed".
    void printCollectSummary(const BatchRunSummary& summary, quint64 middles);
    // Standard output could not take what was written to it.
    bool outputBroken() const { return m_out.broken() && !m_out.readerGone(); }
    // The reader of standard output went away: the run stopped quietly.
    bool readerGone() const { return m_out.readerGone(); }

    // A listed name as messages give it: quoted, or "standard input" for "-".
    static QByteArray nameOf(const QString& path);
    // How a failed step of `path` reads on the command line.
    QByteArray failureLine(const StepFailure& failure, const QString& path, const QString& outputPath) const;

private:
    // "4 files", or how many of them were processed before a stop.
    static QByteArray takenText(const BatchRunSummary& summary);
    // True when this file's result goes to standard output or to a preview.
    bool takesResult(const QString& path) const;
    void print(const QByteArray& line);
    void preview(const BatchResult& result);
    void writeOut(QByteArrayView bytes);
    // Why standard output could not take the bytes, or empty.
    QString writeStandardOutput(QByteArrayView bytes);
    QByteArray writeFailureReason(const StepFailure& failure, const QString& outputPath) const;
    // Why no result could be written into the folder of `outputPath`, or empty.
    QByteArray folderProblem(const QString& outputPath) const;

    Settings m_settings;
    OutputStream m_out;
    OutputStream m_err;
    QString m_currentPath;
    qsizetype m_currentIndex = -1;
    // Files already reported: what follows a file's first failure is its consequence.
    QSet<qsizetype> m_failed;
    QByteArray m_standardInput; // kept to pass through unchanged when it lacks the strings
    int m_changed = 0; // previews: results that differ from their file
    int m_same = 0; // previews: results equal to their file
    ProgressBar m_progress;
    bool m_outputEndStopped = false; // the end of standard output asked the run to stop
};
