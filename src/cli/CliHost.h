#pragma once

#include "BatchRunHost.h"
#include "ProgressBar.h"

#include <QString>

#include <cstdio>

// Shows a batch run's messages and failures on stderr.
class CliHost : public BatchRunHost
{
public:
    // The progress bar shows only when `out` is a terminal and the run is not quiet.
    CliHost(std::FILE* out, bool quiet);

    void showMessage(BatchMessage kind, const QString& text) override;
    void reportFailure(const StepFailure& failure, const QString& outputPath) override;
    void setBusy(bool busy) override;
    void fileStarted(qsizetype index, qsizetype count, const QString& path) override;
    void fileResumed(qsizetype index, const QString& path) override;

    static QString failureLine(const StepFailure& failure, const QString& path, const QString& outputPath);

private:
    void print(const QString& line);

    std::FILE* m_out;
    bool m_quiet;
    QString m_currentPath;
    ProgressBar m_progress;
};
