// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/BatchRunHost.h"
#include "engine/EncodedRemoval.h"
#include "engine/FileStop.h"
#include "engine/MiddleList.h"
#include "engine/RemovalOptions.h"
#include "engine/ResultGroup.h"
#include "engine/Utf16Removal.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

struct FileBytes;
struct FileText;
struct PreparedFile;
class ReadAhead;

// What happened in one run, for callers that sum it up (exit status).
struct BatchRunSummary {
    bool refused = false; // empty X or Y, or an empty list: nothing was done
    bool stopped = false; // the host asked the run to stop before its last file
    bool abandoned = false; // of those taken, the last was given up on the stop: not written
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
        // How long a file another run holds is waited for before it is reported busy.
        std::chrono::milliseconds lockWait { 10000 };
        // Prepare the next files on a second thread while one is written.
        bool readAhead = true;
    };

    BatchRun(BatchRunHost& host, Config config);
    explicit BatchRun(BatchRunHost& host)
        : BatchRun(host, Config())
    {
    }
    ~BatchRun();

    BatchRunSummary run(const RemovalOptions& options, const QStringList& paths);

    // When not empty, a file that a result replaces is kept beside it under
    // its name with this suffix.
    void setBackupSuffix(const QString& suffix) { m_backupSuffix = suffix; }
    // The middles of files processed before the list's first (a batch cut
    // into pieces): the next run starts with them instead of an empty list.
    void carryMiddles(MiddleList middles) { m_carried = std::move(middles); }

    static QString notFoundMessage(const QString& path);
    static QString doneMessage();
    static QString missingStringsMessage();
    static QString emptyListMessage();
    // The closing message after `failed` of `count` files could not be processed.
    static QString doneWithFailuresMessage(int failed, qsizetype count);
    static QString alreadyWrittenMessage(const QString& outputPath);

private:
    friend class BatchRunReporter;

    void processFile(GuardedCommand& cmd, const RemovalOptions& options, const QString& item);
    void processPrepared(
        GuardedCommand& cmd, const RemovalOptions& options, PreparedFile& prepared, const QString& path);
    // Reads the file (locked, waiting up to `wait` for another run), then
    // decodes it or finds X and Y in its bytes; on either thread.
    void prepare(const QString& path, PreparedFile& file, std::chrono::milliseconds wait) const;
    // True when the file's result would take its place: only such a file is
    // locked (a writer waits for another writer; a reader waits for nobody).
    bool replacesInput(const QString& path) const;
    static void throwIfFailedAt(const PreparedFile& file, int step);
    // The current file, as it is after every earlier result of the run.
    PreparedFile takeInput(const QString& path);
    bool readTooEarly(const FileIdentity& source) const;
    void processBytes(GuardedCommand& cmd, PreparedFile& file, const QString& path);
    void processUnits(GuardedCommand& cmd, PreparedFile& file, const QString& path);
    // What steps 116 to 138 make of a file rewritten where it lies.
    template <class Buffer> struct RewrittenFile {
        Buffer result;
        bool hostTakes = false;
        QByteArray original; // the bytes as read, for a host that takes the result
        qsizetype stretches = 0;
    };
    // Steps 116 to 138 on a file's bytes or UTF-16 units (`buffer`, which the
    // rewriting takes); false when the file ends there.
    template <class Removal, class Buffer>
    bool rewriteWhereItLies(GuardedCommand& cmd, PreparedFile& file, const QString& path,
        const Removal& removal, Buffer& buffer, RewrittenFile<Buffer>& out);
    // Step 116 of a file whose strings were looked for ahead: true (after the
    // report) when it lacks them.
    bool reportedNotFound(GuardedCommand& cmd, const PreparedFile& file, const QString& path);
    void processText(
        GuardedCommand& cmd, const RemovalOptions& options, PreparedFile& file, const QString& path);
    // The removal on the bytes of a file in this encoding, when the fast engine
    // runs and the encoding holds X, Y and R exactly.
    const EncodedRemoval* encodedRemovalFor(const TextFormat& format) const;
    // Takes the input's lock along with the result until it is in place.
    void writeResult(GuardedCommand& cmd, std::unique_ptr<ResultFile> output, const QString& path,
        FileBytes& input, qint64 size);
    // A target that is an input of this run is replaced only as it was read.
    void guardInput(ResultFile& output, const QString& path, const FileIdentity& source) const;
    // Create and write, each tried once more after a full disk made room.
    void createOutput(ResultFile& output);
    void writeOutput(ResultFile& output, const QString& path, const FileIdentity& source);
    // After a failure for lack of space or inodes: puts the waiting results in
    // place and lets go of the files they replaced (once a sync has put the
    // renames on disk), which a run alone over this file would not hold.
    // False when this run held nothing to give back, or for another failure.
    bool madeRoom(const CommandError& failure);
    void resultInPlace(ResultFile& output);
    // `linksResolved` with its folder resolved too (links, ".."), each
    // folder once per run; the one spelling of a target, for claims.
    QByteArray inRealFolder(const QString& linksResolved);
    // No result replaces one this run wrote already (`resolved`, one
    // spelling per file): false when one did.
    bool claimTarget(const QByteArray& resolved);
    // The same as step 158 of a result the host takes.
    bool claimOutput(GuardedCommand& cmd);
    // A result the host takes instead of having it written.
    void deliverResult(GuardedCommand& cmd, const BatchResult& result);
    // True when the file in hand is to be given up on a stop request; the
    // run then ends after it.
    bool givenUp();

    // Everything the user sees goes through these, after the waiting results
    // are put in place, so that reports keep the order of the list.
    void show(BatchMessage kind, const QString& text);
    void reportFailure(const StepFailure& failure);
    void countFailure(qsizetype item);
    // Now: every waiting result is in place when it returns. Later: those
    // sent ahead before are; the waiting ones are sent ahead.
    enum class GroupCommit { Now, Later };
    void commitGroup(GroupCommit when = GroupCommit::Now);

    BatchRunHost& m_host;
    Config m_config;
    // Run state: the middles of the whole run and the current output path,
    // which keeps its value from file to file for the error report.
    MiddleList m_middles;
    MiddleList m_carried;
    std::optional<EncodedRemoval> m_utf8Removal;
    std::optional<EncodedRemoval> m_windows1252Removal;
    std::optional<Utf16Removal> m_utf16Removal;
    QString m_outputPath;
    QString m_resultsFolder;
    // Folders where a result took a name (a new file, or a rename over the
    // old one), flushed once when the run ends: a result's data is on disk
    // before its rename, but the rename itself only after that flush. A set:
    // an in-place run over many folders must not search a list per file.
    QSet<QString> m_resultFolders;
    // Folders already cleared of stray temporary files in this run.
    QSet<QString> m_visitedFolders;
    // The inputs read in this run, as read, by device and inode.
    QHash<QPair<quint64, quint64>, FileIdentity> m_inputsRead;
    // Files replaced by results of this run, by device and inode.
    QSet<QPair<quint64, quint64>> m_replaced;
    // Whether a result of this run made a file that was not there.
    bool m_createsFiles = false;
    ResultGroup m_group;
    std::unique_ptr<ReadAhead> m_readAhead;
    const QStringList* m_paths = nullptr;
    qsizetype m_current = -1;
    qsizetype m_lastFailedItem = -1;
    BatchRunSummary m_summary;
    FileStop m_fileStop;
    QString m_backupSuffix;
    // The files this run wrote (or handed to the host), links and folders resolved.
    QSet<QByteArray> m_writtenTargets;
    // The folders results went to, as written and resolved.
    QHash<QByteArray, QByteArray> m_realFolders;
    QByteArray m_currentTarget;
};
