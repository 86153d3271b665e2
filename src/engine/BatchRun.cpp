// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/BatchRun.h"

#include <QCoreApplication>

#include "engine/FileText.h"
#include "engine/OutputPath.h"
#include "engine/PreparedFile.h"
#include "engine/ReadAhead.h"
#include "engine/RemovalAlgorithm.h"
#include "engine/ResultFile.h"
#include "platform/FileNameCodec.h"
#include "platform/LinuxPath.h"
#include "platform/PlatformError.h"

#include <QDir>
#include <QScopeGuard>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <type_traits>

namespace
{

// Steps 116 and 120 done ahead, on a file's bytes or units: whether it holds
// both strings, and where they are.
template <class Removal, class Buffer>
void findStrings(PreparedFile& file, const Removal& removal, const Buffer& buffer, int& step)
{
    step = 116;
    file.containsBoth = removal.containsBoth(buffer);
    step = 120;
    if (file.containsBoth)
        file.delimiters = removal.findDelimiters(buffer);
}

} // namespace

// Hands each failed step to the run, which reports it with the output path
// current at the failure.
class BatchRunReporter : public FailureReporter
{
public:
    explicit BatchRunReporter(BatchRun& run)
        : m_run(run)
    {
    }
    void reportFailure(const StepFailure& failure) override { m_run.reportFailure(failure); }

private:
    BatchRun& m_run;
};

BatchRun::BatchRun(BatchRunHost& host, Config config)
    : m_host(host)
    , m_config(config)
{
}

BatchRun::~BatchRun() = default;

QString BatchRun::notFoundMessage(const QString& path)
{
    return QCoreApplication::translate("BatchRun", "String not found in: ") + path;
}

QString BatchRun::doneMessage()
{
    return QCoreApplication::translate("BatchRun", "Done. The files have been modified.");
}

QString BatchRun::missingStringsMessage()
{
    return QCoreApplication::translate(
        "BatchRun", "Fill out starting text (or character) and fill out ending text (or character).");
}

QString BatchRun::emptyListMessage()
{
    return QCoreApplication::translate("BatchRun", "No files in list.");
}

QString BatchRun::doneWithFailuresMessage(int failed, qsizetype count)
{
    return QCoreApplication::translate(
        "BatchRun", "Done. %1 of %2 files could not be processed; the messages above say why.")
        .arg(failed)
        .arg(count);
}

QString BatchRun::alreadyWrittenMessage(const QString& outputPath)
{
    return QCoreApplication::translate("BatchRun", "another file of this run was already written to ")
        + outputPath;
}

BatchRunSummary BatchRun::run(const RemovalOptions& options, const QStringList& paths)
{
    m_summary = {};
    m_outputPath.clear();
    m_resultsFolder = options.resultsFolder;
    m_paths = &paths;
    m_current = -1;
    m_lastFailedItem = -1;
    BatchRunReporter reporter(*this);
    GuardedCommand cmd(reporter);

    cmd.run(100, [&] { m_middles.clear(); });
    if (cmd.check(102, [&] { return options.x.isEmpty() || options.y.isEmpty(); })) {
        cmd.run(180, [&] { show(BatchMessage::MissingStrings, missingStringsMessage()); });
        m_summary.refused = true;
        return m_summary;
    }
    if (cmd.check(104, [&] { return paths.isEmpty(); })) {
        cmd.run(178, [&] { show(BatchMessage::EmptyList, emptyListMessage()); });
        m_summary.refused = true;
        return m_summary;
    }
    qsizetype count = 0;
    cmd.run(106, [&] { count = paths.size(); });
    m_utf8Removal = EncodedRemoval::prepare(options, TextEncoding::Utf8);
    m_windows1252Removal = EncodedRemoval::prepare(options, TextEncoding::Windows1252);
    m_utf16Removal.emplace(options);
    // What the host reads itself (standard input) is read in its turn, on this thread.
    if (m_config.readAhead && count > 1)
        m_readAhead = std::make_unique<ReadAhead>(paths, [this](const QString& path, PreparedFile& file) {
            if (!m_host.readsItself(path))
                prepare(path, file, {});
        });
    m_summary.files = int(count);
    // A file in hand may finish within this after the first stop request.
    constexpr std::chrono::milliseconds stopGrace { 1000 };
    m_fileStop = FileStop([this] { return m_host.stopRequests(); }, stopGrace);
    for (qsizetype i = 0; i < count && !m_summary.abandoned; ++i) {
        if (m_host.stopRequests() > 0) {
            m_summary.stopped = true;
            break;
        }
        m_current = i;
        m_host.fileStarted(i, count, paths.at(i));
        ++m_summary.taken;
        processFile(cmd, options, paths.at(i));
    }
    m_readAhead.reset();
    commitGroup();
    SyncFolders(QStringList(m_resultFolders.cbegin(), m_resultFolders.cend()));
    m_group.releaseReplaced();
    m_resultFolders.clear();
    m_visitedFolders.clear();
    m_inputsRead.clear();
    m_replaced.clear();
    m_createsFiles = false;
    m_writtenTargets.clear();
    m_realFolders.clear();
    // "Done. The files have been modified." only when it is true.
    if (!m_summary.stopped) {
        cmd.run(174, [&] {
            show(BatchMessage::Done,
                m_summary.failedFiles == 0 ? doneMessage()
                                           : doneWithFailuresMessage(m_summary.failedFiles, count));
        });
    }
    cmd.run(176, [&] { m_host.setBusy(false); });
    m_middles.clear();
    m_paths = nullptr;
    m_fileStop = FileStop();
    return m_summary;
}

bool BatchRun::givenUp()
{
    if (!m_fileStop.givenUp())
        return false;
    m_summary.stopped = true;
    m_summary.abandoned = true;
    return true;
}

void BatchRun::show(BatchMessage kind, const QString& text)
{
    commitGroup();
    m_host.showMessage(kind, text);
}

void BatchRun::reportFailure(const StepFailure& failure)
{
    commitGroup();
    countFailure(m_current);
    m_host.reportFailure(failure, m_outputPath);
}

void BatchRun::countFailure(qsizetype item)
{
    ++m_summary.failures;
    if (item != m_lastFailedItem)
        ++m_summary.failedFiles;
    m_lastFailedItem = item;
}

void BatchRun::commitGroup(GroupCommit when)
{
    if (m_group.empty())
        return;
    bool resumed = false;
    const auto done = [&](ResultGroup::Entry& entry, const QString* failure) {
        if (!failure) {
            resultInPlace(*entry.result);
            return;
        }
        if (entry.item != m_current) {
            m_host.fileResumed(entry.item, entry.path);
            resumed = true;
        }
        countFailure(entry.item);
        m_host.reportFailure(StepFailure { 162, *failure }, entry.outputPath);
    };
    if (when == GroupCommit::Later)
        m_group.commitLater(done);
    else
        m_group.commit(done);
    if (resumed && m_paths && m_current >= 0 && m_current < m_paths->size())
        m_host.fileResumed(m_current, m_paths->at(m_current));
}

void BatchRun::resultInPlace(ResultFile& output)
{
    ++m_summary.written;
    if (output.leftUntouched())
        ++m_summary.unchanged;
    // The file it replaced is no longer an input of this run.
    const FileIdentity& replaced = output.targetFound();
    if (replaced.valid && !output.leftUntouched()) {
        m_inputsRead.remove(qMakePair(replaced.device, replaced.inode));
        m_replaced.insert(qMakePair(replaced.device, replaced.inode));
    }
    if (!output.leftUntouched())
        m_resultFolders.insert(FolderOf(output.target()));
}

void BatchRun::processFile(GuardedCommand& cmd, const RemovalOptions& options, const QString& item)
{
    QString path;
    cmd.run(108, [&] { path = item; });
    cmd.run(110, [&] {
        const QString folder = m_config.inPlace ? FolderOf(path) : options.resultsFolder;
        m_outputPath = OutputPath(folder, path);
    });
    cmd.run(112, [&] { m_host.setBusy(true); });

    // A file that cannot be read is skipped after the report: nothing is
    // written for it, and no other file's text stands in for it.
    PreparedFile prepared = takeInput(path);
    processPrepared(cmd, options, prepared, path);
    if (m_readAhead)
        m_readAhead->dispose(std::move(prepared));
}

void BatchRun::processPrepared(
    GuardedCommand& cmd, const RemovalOptions& options, PreparedFile& prepared, const QString& path)
{
    if (!cmd.run(114, [&] { throwIfFailedAt(prepared, 114); }))
        return;
    if (prepared.raw.source.valid)
        m_inputsRead.insert(
            qMakePair(prepared.raw.source.device, prepared.raw.source.inode), prepared.raw.source);
    if (prepared.removal)
        processBytes(cmd, prepared, path);
    else if (prepared.unitRemoval)
        processUnits(cmd, prepared, path);
    else
        processText(cmd, options, prepared, path);
}

void BatchRun::prepare(const QString& path, PreparedFile& file, std::chrono::milliseconds wait) const
{
    int step = 114;
    try {
        if (m_host.readsItself(path))
            file.raw = m_host.readInput(path);
        else
            file.raw = replacesInput(path) ? ReadLockedFileBytes(path, wait) : ReadWholeFileBytes(path);
        if (file.raw.busy)
            return;
        file.removal = encodedRemovalFor(file.raw.format);
        if (file.removal) {
            findStrings(file, *file.removal, file.raw.bytes, step);
            return;
        }
        // Otherwise the fast engine works on UTF-16 units: a UTF-16 file's
        // own, or the text decoded (X, Y or R not written exactly in the
        // file's encoding); the literal one on text.
        if (m_config.engine == RewriteEngine::Fast) {
            MoveBytesToUnits(file.raw);
            file.unitRemoval = &*m_utf16Removal;
            findStrings(file, *file.unitRemoval, file.raw.units, step);
            return;
        }
        // A host that takes the result sees it beside the bytes as read.
        file.file.text = m_host.takesResult(path) ? TextOfFile(file.raw) : TakeTextOfFile(file.raw);
        file.file.format = file.raw.format;
        file.file.source = file.raw.source;
    } catch (const CommandError& error) {
        file.failure = error.description();
    } catch (const std::bad_alloc&) {
        file.failure = QCoreApplication::translate("BatchRun", "Out of memory");
    } catch (const std::exception& error) {
        file.failure = QString::fromLocal8Bit(error.what());
    }
    if (!file.failure.isNull())
        file.failedStep = step;
}

bool BatchRun::replacesInput(const QString& path) const
{
    if (m_host.takesResult(path))
        return false;
    // A results folder may be the file's own folder.
    return m_config.inPlace || QDir::cleanPath(OutputPath(m_resultsFolder, path)) == QDir::cleanPath(path);
}

void BatchRun::throwIfFailedAt(const PreparedFile& file, int step)
{
    if (file.failedStep == step)
        throw CommandError(file.failure);
}

PreparedFile BatchRun::takeInput(const QString& path)
{
    PreparedFile file;
    if (m_readAhead)
        file = m_readAhead->take(m_current);
    if (m_host.readsItself(path)) {
        // The host may wait long for it (a terminal): what is done is put in place first.
        commitGroup();
        prepare(path, file, std::chrono::milliseconds(0));
        return file;
    }
    if (!m_readAhead)
        prepare(path, file, std::chrono::milliseconds(0));
    if (!file.raw.busy && !readTooEarly(file.raw.source))
        return file;
    // Read again as the list order has it: after every earlier result is in
    // place, and holding no lock another run may be waiting for (the files
    // replaced so far included, once a sync has put their renames on disk).
    file = {};
    commitGroup();
    m_group.syncAndReleaseReplaced();
    if (m_readAhead)
        m_readAhead->pause();
    prepare(path, file, m_config.lockWait);
    if (m_readAhead)
        m_readAhead->resume(m_current + 1);
    return file;
}

bool BatchRun::readTooEarly(const FileIdentity& source) const
{
    // A result of this run may be about to replace the file (or to create it),
    // or may have done so since it was read ahead.
    if (!source.valid)
        return m_createsFiles;
    return m_group.replaces(source) || m_replaced.contains(qMakePair(source.device, source.inode));
}

const EncodedRemoval* BatchRun::encodedRemovalFor(const TextFormat& format) const
{
    if (m_config.engine != RewriteEngine::Fast)
        return nullptr;
    if (format.encoding == TextEncoding::Utf8 && m_utf8Removal)
        return &*m_utf8Removal;
    if (format.encoding == TextEncoding::Windows1252 && m_windows1252Removal)
        return &*m_windows1252Removal;
    return nullptr;
}

bool BatchRun::reportedNotFound(GuardedCommand& cmd, const PreparedFile& file, const QString& path)
{
    if (!cmd.check(116, [&] {
            throwIfFailedAt(file, 116);
            return !file.containsBoth;
        }))
        return false;
    ++m_summary.notFound;
    cmd.run(164, [&] { show(BatchMessage::StringNotFound, notFoundMessage(path)); });
    return true;
}

template <class Removal, class Buffer>
bool BatchRun::rewriteWhereItLies(GuardedCommand& cmd, PreparedFile& file, const QString& path,
    const Removal& removal, Buffer& buffer, RewrittenFile<Buffer>& out)
{
    if (reportedNotFound(cmd, file, path))
        return false;
    const qsizetype middlesBefore = m_middles.size();
    // The run's last file needs no copy of its middles (a big one would
    // double the memory): they stay where they are in its text, and the list
    // is cleared once that text is rewritten, whatever happens.
    const bool lend = m_current + 1 == m_paths->size();
    const auto clearLentMiddles = qScopeGuard([&] {
        if (lend)
            m_middles.clear();
    });
    if (givenUp() || !cmd.run(120, [&] {
            throwIfFailedAt(file, 120);
            removal.collectMiddles(buffer, file.delimiters, m_middles, lend);
        }))
        return false;
    out.hostTakes = m_host.takesResult(path);
    if (!cmd.run(138, [&] {
            // A copy: the rewriting works within the buffer.
            if (out.hostTakes) {
                out.original = BytesOfFile(file.raw);
                out.original.detach();
            }
            // The rewriting takes the middles collecting just appended
            // instead of looking them up again.
            if constexpr (std::is_same_v<Removal, EncodedRemoval>)
                out.result = removal.rewrite(
                    std::move(buffer), file.delimiters, m_middles, {}, middlesBefore, &m_fileStop);
            else
                out.result = removal.rewrite(
                    std::move(buffer), file.delimiters, m_middles, middlesBefore, &m_fileStop);
        }))
        return false;
    // A rewriting cut short is no result.
    if (givenUp())
        return false;
    out.stretches = m_middles.size() - middlesBefore;
    return true;
}

void BatchRun::processUnits(GuardedCommand& cmd, PreparedFile& file, const QString& path)
{
    RewrittenFile<std::u16string> done;
    if (!rewriteWhereItLies(cmd, file, path, *file.unitRemoval, file.raw.units, done))
        return;
    // Written from the units as they are: the format puts them in the file's order.
    const QStringView text(reinterpret_cast<const QChar*>(done.result.data()), qsizetype(done.result.size()));
    if (done.hostTakes) {
        QByteArray bytes;
        if (cmd.run(138, [&] { bytes = TextCodec::encode(text, file.raw.format); }))
            deliverResult(cmd, { path, m_outputPath, done.original, bytes, file.raw.format, done.stretches });
    } else {
        auto output = std::make_unique<ResultFile>(text, file.raw.format, file.raw.source);
        writeResult(cmd, std::move(output), path, file.raw, qint64(done.result.size()) * 2);
    }
    // Back with the file, to be freed where it was allocated.
    file.raw.units = std::move(done.result);
}

void BatchRun::processBytes(GuardedCommand& cmd, PreparedFile& file, const QString& path)
{
    RewrittenFile<std::string> done;
    if (!rewriteWhereItLies(cmd, file, path, *file.removal, file.raw.bytes, done))
        return;
    const QByteArrayView bytes(done.result.data(), qsizetype(done.result.size()));
    if (done.hostTakes) {
        deliverResult(cmd, { path, m_outputPath, done.original, bytes, file.raw.format, done.stretches });
    } else {
        auto output = std::make_unique<ResultFile>(bytes, file.raw.source);
        writeResult(cmd, std::move(output), path, file.raw, bytes.size());
    }
    file.raw.bytes = std::move(done.result);
}

void BatchRun::processText(
    GuardedCommand& cmd, const RemovalOptions& options, PreparedFile& prepared, const QString& path)
{
    FileText& file = prepared.file;
    if (cmd.check(116, [&] { return !ContainsBoth(file.text, options.x, options.y); })) {
        ++m_summary.notFound;
        cmd.run(164, [&] { show(BatchMessage::StringNotFound, notFoundMessage(path)); });
        return;
    }
    // Writing a half-made result is worse than writing none.
    const qsizetype middlesBefore = m_middles.size();
    if (givenUp() || !cmd.run(120, [&] { CollectMiddles(file.text, options.x, options.y, m_middles); }))
        return;
    QString result;
    if (!cmd.run(138,
            [&] {
                result = RewriteText(std::move(file.text), options, m_middles, m_config.engine, &m_fileStop);
            })
        || givenUp())
        return;
    if (m_host.takesResult(path)) {
        QByteArray bytes;
        if (!cmd.run(138, [&] { bytes = TextCodec::encode(result, file.format); }))
            return;
        deliverResult(cmd,
            { path, m_outputPath, BytesOfFile(prepared.raw), bytes, file.format,
                m_middles.size() - middlesBefore });
        return;
    }
    auto output = std::make_unique<ResultFile>(result, file.format, file.source);
    writeResult(cmd, std::move(output), path, prepared.raw, qint64(result.size()) * 2);
}

void BatchRun::guardInput(ResultFile& output, const QString& path, const FileIdentity& source) const
{
    // Its own input, even when the name now leads to another file (one put
    // there by another program since the read).
    if (source.valid && QDir::cleanPath(m_outputPath) == QDir::cleanPath(path)) {
        output.guardTarget(source);
        return;
    }
    const FileIdentity& found = output.targetFound();
    if (found.valid) {
        const auto input = m_inputsRead.constFind(qMakePair(found.device, found.inode));
        if (input != m_inputsRead.cend())
            output.guardTarget(*input);
    }
}

void BatchRun::writeResult(GuardedCommand& cmd, std::unique_ptr<ResultFile> output, const QString& path,
    FileBytes& input, qint64 size)
{
    const FileIdentity& source = input.source;
    const QString folder = FolderOf(m_outputPath);
    if (!m_visitedFolders.contains(folder)) {
        m_visitedFolders.insert(folder);
        RemoveStrayTemporaries(folder);
    }
    output->setBackupSuffix(m_backupSuffix);
    bool claimed = true;
    bool complete = cmd.run(158, [&] {
        createOutput(*output);
        guardInput(*output, path, source);
        // A result never replaces one this run wrote: the second of two files
        // of one name would silently take the place of the first. One that
        // leaves the file as it is replaces nothing.
        claimed = output->leftUntouched() || claimTarget(inRealFolder(output->target()));
        if (!claimed)
            throw CommandError(alreadyWrittenMessage(m_outputPath), FailureKind::TargetTaken);
    });
    if (!claimed)
        return;
    complete = cmd.run(160, [&] { writeOutput(*output, path, source); }) && complete;
    if (!complete) {
        cmd.run(162, [&] { output->close(); });
        m_writtenTargets.remove(m_currentTarget);
        return;
    }
    if (output->leftUntouched()) {
        resultInPlace(*output);
        return;
    }
    // A result that can wait unnamed joins the group; any other is put in
    // place at once, after those before it.
    if (output->finish()) {
        m_createsFiles = m_createsFiles || !output->replacesFile();
        m_group.add({ std::move(output), std::move(input.lock), m_current, path, m_outputPath, size });
        if (m_group.full())
            commitGroup(GroupCommit::Later);
        return;
    }
    commitGroup();
    m_createsFiles = m_createsFiles || !output->replacesFile();
    if (cmd.run(162, [&] { output->close(); }))
        resultInPlace(*output);
}

bool BatchRun::madeRoom(const CommandError& failure)
{
    const QString& why = failure.description();
    if ((why != PlatformErrorText(ENOSPC) && why != PlatformErrorText(EDQUOT)) || !m_group.holdsFiles())
        return false;
    commitGroup();
    m_group.freeReplaced();
    return true;
}

void BatchRun::createOutput(ResultFile& output)
{
    try {
        output.create(m_outputPath);
    } catch (const CommandError& failure) {
        if (!madeRoom(failure))
            throw;
        output.create(m_outputPath);
    }
}

void BatchRun::writeOutput(ResultFile& output, const QString& path, const FileIdentity& source)
{
    try {
        output.write();
    } catch (const CommandError& failure) {
        // The failed write gave up its temporary file: a new one is made.
        if (!madeRoom(failure))
            throw;
        output.create(m_outputPath);
        guardInput(output, path, source);
        output.write();
    }
}

QByteArray BatchRun::inRealFolder(const QString& linksResolved)
{
    // realpath would look up every folder of the path again for each file
    // (one readlink each); a batch writes thousands of files into few folders.
    const QByteArray path = FileNameCodec::encode(linksResolved);
    const QByteArray folder = LinuxPath::folderOf(path);
    auto known = m_realFolders.constFind(folder);
    if (known == m_realFolders.cend()) {
        char buffer[PATH_MAX];
        known = m_realFolders.insert(
            folder, ::realpath(folder.constData(), buffer) ? QByteArray(buffer) : folder);
    }
    return LinuxPath::joined(*known, LinuxPath::nameOf(path));
}

bool BatchRun::claimTarget(const QByteArray& resolved)
{
    m_currentTarget = resolved;
    if (m_writtenTargets.contains(m_currentTarget)) {
        m_currentTarget.clear();
        return false;
    }
    m_writtenTargets.insert(m_currentTarget);
    return true;
}

bool BatchRun::claimOutput(GuardedCommand& cmd)
{
    return cmd.run(158, [&] {
        // No file resolves the name's own links here: the whole path is
        // resolved when it leads to a file, else its folder.
        const QByteArray path = FileNameCodec::encode(m_outputPath);
        char buffer[PATH_MAX];
        const QByteArray resolved
            = ::realpath(path.constData(), buffer) ? QByteArray(buffer) : inRealFolder(m_outputPath);
        if (!claimTarget(resolved))
            throw CommandError(alreadyWrittenMessage(m_outputPath), FailureKind::TargetTaken);
    });
}

void BatchRun::deliverResult(GuardedCommand& cmd, const BatchResult& result)
{
    // What the host read itself has no file of its own to claim.
    const bool claims = !m_host.readsItself(result.path);
    if (claims && !claimOutput(cmd))
        return;
    commitGroup();
    if (cmd.run(160, [&] { m_host.takeResult(result); }))
        ++m_summary.delivered;
    else if (claims)
        m_writtenTargets.remove(m_currentTarget);
}
