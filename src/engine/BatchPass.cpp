// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/BatchPass.h"

#include "engine/OutputPath.h"
#include "engine/PreparedFile.h"
#include "engine/ReadAhead.h"
#include "engine/ResultFile.h"
#include "engine/RunMessages.h"
#include "platform/SpareThread.h"

#include <utility>

BatchPass::BatchPass(BatchRunHost& host, const BatchRunConfig& config, const QString& backupSuffix,
    const RemovalOptions& options, const QStringList& paths)
    : m_host(host)
    , m_state(config, options, paths)
    , m_report(host, m_state)
    , m_writer(host, m_state, m_report, backupSuffix)
    , m_pipeline(m_state, m_report, m_writer)
{
}

BatchPass::~BatchPass()
{
    if (m_lastFreed.joinable())
        m_lastFreed.join();
}

BatchRunSummary BatchPass::run()
{
    GuardedCommand cmd(m_report);
    if (refused(cmd)) {
        m_state.summary.refused = true;
        return m_state.summary;
    }
    start();
    const QStringList& paths = m_state.paths;
    for (qsizetype i = 0; i < paths.size() && !m_state.summary.abandoned; ++i) {
        if (m_state.stopRequests() > 0) {
            m_state.summary.stopped = true;
            break;
        }
        m_state.current = i;
        m_host.fileStarted(i, paths.size(), paths.at(i));
        ++m_state.summary.taken;
        processFile(cmd, paths.at(i));
    }
    finish(cmd);
    return m_state.summary;
}

bool BatchPass::refused(GuardedCommand& cmd)
{
    const RemovalOptions& options = m_state.options;
    cmd.run(100, [&] { m_state.middles = std::exchange(m_state.carried, MiddleList()); });
    if (cmd.check(102, [&] { return options.x.isEmpty() || options.y.isEmpty(); })) {
        cmd.run(180, [&] { m_report.show(BatchMessage::MissingStrings, RunMessages::missingStrings()); });
        return true;
    }
    if (cmd.check(104, [&] { return m_state.paths.isEmpty(); })) {
        cmd.run(178, [&] { m_report.show(BatchMessage::EmptyList, RunMessages::emptyList()); });
        return true;
    }
    qsizetype count = 0;
    cmd.run(106, [&] { count = m_state.paths.size(); });
    m_state.summary.files = int(count);
    return false;
}

void BatchPass::start()
{
    m_inputs = std::make_unique<InputPreparer>(m_host, m_state.config, m_state.options);
    // What the host reads itself (standard input) is read in its turn, on this thread.
    if (m_state.config.readAhead && m_state.paths.size() > 1)
        m_readAhead
            = std::make_unique<ReadAhead>(m_state.paths, [this](const QString& path, PreparedFile& file) {
                  // A file read ahead is never taken once a stop was asked.
                  if (!m_inputs->routeOf(path).hostReads)
                      m_inputs->prepare(path, file, {}, [this] { return m_state.stopRequests() > 0; });
              });
    // A file in hand may finish within this after the first stop request.
    constexpr std::chrono::milliseconds stopGrace { 1000 };
    m_state.fileStop = FileStop([this] { return m_state.stopRequests(); }, stopGrace);
}

void BatchPass::processFile(GuardedCommand& cmd, const QString& item)
{
    QString path;
    cmd.run(108, [&] { path = item; });
    cmd.run(110, [&] {
        const QString folder = m_state.config.inPlace ? FolderOf(path) : m_state.options.resultsFolder;
        m_state.outputPath = OutputPath(folder, path);
    });
    cmd.run(112, [&] {
        if (!std::exchange(m_state.busy, true))
            m_host.setBusy(true);
    });
    PreparedFile prepared = takeInput(path);
    m_pipeline.process(cmd, prepared, path, m_inputs->routeOf(path));
    // A big last file is let go of beside the closing sync (or here, with
    // no thread to be had); a small one costs less than a thread.
    constexpr qint64 freedAsideFrom = qint64(32) << 20;
    if (m_state.isLast() && prepared.weight() >= freedAsideFrom) {
        m_lastFreed = SpareThread::start([spent = std::move(prepared)]() mutable { spent = {}; });
        return;
    }
    if (m_readAhead)
        m_readAhead->dispose(std::move(prepared));
}

PreparedFile BatchPass::takeInput(const QString& path)
{
    PreparedFile file;
    if (m_readAhead)
        file = m_readAhead->take(m_state.current);
    if (m_inputs->routeOf(path).hostReads) {
        // The host may wait long for it (a terminal): what is done is put in place first.
        m_report.commitGroup();
        m_inputs->prepare(path, file, std::chrono::milliseconds(0));
        return file;
    }
    const auto givenUp = [this] { return m_state.fileStop.givenUp(); };
    if (!m_readAhead)
        m_inputs->prepare(path, file, std::chrono::milliseconds(0), givenUp);
    // One read ahead and given up at a stop is read again here, where the
    // stop lets the file in hand finish within its grace.
    if (!file.raw.busy && !file.givenUp && !m_state.targets.readTooEarly(file.raw.source, m_state.group))
        return file;
    // Read again as the list order has it: after every earlier result is in
    // place, and holding no lock another run may be waiting for (the files
    // replaced so far included, once a sync has put their renames on disk).
    file = {};
    m_report.commitGroup();
    m_state.group.syncAndReleaseReplaced();
    if (m_readAhead)
        m_readAhead->pause();
    m_inputs->prepare(path, file, m_state.config.lockWait, givenUp);
    if (m_readAhead)
        m_readAhead->resume(m_state.current + 1);
    return file;
}

void BatchPass::finish(GuardedCommand& cmd)
{
    m_readAhead.reset();
    m_report.commitGroup();
    SyncFolders(QStringList(m_state.resultFolders.cbegin(), m_state.resultFolders.cend()));
    m_state.group.releaseReplaced();
    if (m_lastFreed.joinable())
        m_lastFreed.join();
    // "Done. The files have been modified." only when it is true.
    const BatchRunSummary& summary = m_state.summary;
    if (!summary.stopped) {
        cmd.run(174, [&] {
            m_report.show(BatchMessage::Done,
                summary.failedFiles == 0
                    ? RunMessages::done()
                    : RunMessages::doneWithFailures(summary.failedFiles, m_state.paths.size()));
        });
    }
    cmd.run(176, [&] { m_host.setBusy(false); });
}
