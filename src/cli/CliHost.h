#pragma once

#include "BatchRunHost.h"

#include <QString>

#include <cstdio>

// Shows a batch run's messages and failures on stderr.
class CliHost : public BatchRunHost
{
public:
    CliHost(std::FILE* out, bool quiet)
        : m_out(out)
        , m_quiet(quiet)
    {
    }

    void showMessage(BatchMessage kind, const QString& text) override;
    void reportFailure(const StepFailure& failure, const QString& outputPath) override;
    void setBusy(bool) override { }
    void fileStarted(qsizetype index, qsizetype count, const QString& path) override;

    static QString failureLine(const StepFailure& failure, const QString& path, const QString& outputPath);

private:
    void print(const QString& line);

    std::FILE* m_out;
    bool m_quiet;
    QString m_currentPath;
};
