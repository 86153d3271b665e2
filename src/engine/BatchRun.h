#pragma once

#include "BatchRunHost.h"
#include "EncodedRemoval.h"
#include "MiddleList.h"
#include "RemovalOptions.h"

#include <QSet>
#include <QStringList>

#include <optional>

struct FileBytes;
struct FileText;
class ResultFile;

// What happened in one run, for callers that sum it up (exit status).
struct BatchRunSummary {
    bool refused = false; // empty X or Y, or an empty list: nothing was done
    bool stopped = false; // the host asked the run to stop before its last file
    int files = 0; // files listed
    int taken = 0; // files taken up before the run ended or stopped
    int written = 0; // results written (or left untouched because unchanged)
    int unchanged = 0; // of those written, left untouched: the file held its result already
    int delivered = 0; // results handed to the host instead of being written
    int notFound = 0; // files reported with "String not found in: "
    int failedFiles = 0; // files that had at least one failed step
    int failures = 0; // failed steps in all
};

// "Start Removing": checks the inputs, then reads, rewrites and writes every
// listed file in order, with one list of middles for the whole run. Every step
// is numbered; a failed step is reported through the host and the run goes on.
class BatchRun
{
public:
    struct Config {
        RewriteEngine engine = RewriteEngine::Fast;
        // Write each result over its own input (the file's folder as results folder).
        bool inPlace = false;
    };

    BatchRun(BatchRunHost& host, Config config);
    explicit BatchRun(BatchRunHost& host)
        : BatchRun(host, Config())
    {
    }

    BatchRunSummary run(const RemovalOptions& options, const QStringList& paths);

    // When not empty, a file that a result replaces is kept beside it under
    // its name with this suffix.
    void setBackupSuffix(const QString& suffix) { m_backupSuffix = suffix; }

    static QString notFoundMessage(const QString& path);
    static QString doneMessage();
    static QString missingStringsMessage();
    static QString emptyListMessage();
    // The closing message after `failed` of `count` files could not be processed.
    static QString doneWithFailuresMessage(int failed, qsizetype count);
    static QString alreadyWrittenMessage(const QString& outputPath);

private:
    void processFile(GuardedCommand& cmd, const RemovalOptions& options, const QString& item);
    // With `keepOriginal` (or `original`), the result goes to the host along
    // with the bytes as read.
    void processBytes(GuardedCommand& cmd, const EncodedRemoval& removal, FileBytes& file,
        const QString& path, bool keepOriginal);
    void processText(GuardedCommand& cmd, const RemovalOptions& options, FileText& file, const QString& path,
        const std::string* original);
    // The removal on the bytes of a file in this encoding, when the fast engine
    // runs and the encoding holds X, Y and R exactly.
    const EncodedRemoval* encodedRemovalFor(const TextFormat& format) const;
    // Step 158's guard: no result replaces one this run wrote already.
    bool claimOutput(GuardedCommand& cmd);
    void writeResult(GuardedCommand& cmd, ResultFile& output);
    void deliverResult(GuardedCommand& cmd, const BatchResult& result);

    BatchRunHost& m_host;
    Config m_config;
    QString m_backupSuffix;
    // Run state: the middles of the whole run and the current output path,
    // which keeps its value from file to file for the error report.
    MiddleList m_middles;
    std::optional<EncodedRemoval> m_utf8Removal;
    std::optional<EncodedRemoval> m_windows1252Removal;
    QString m_outputPath;
    // Folders that received new result files, flushed once when the run ends.
    // A set: an in-place run over many folders must not search a list per file.
    QSet<QString> m_newResultFolders;
    // The files this run wrote (or handed to the host), links and folders resolved.
    QSet<QByteArray> m_writtenTargets;
    QByteArray m_currentTarget;
    bool m_readByHost = false; // the current file came from the host, not from its path
    BatchRunSummary m_summary;
};
