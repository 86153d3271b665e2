#include "BatchRun.h"

#include "FileText.h"
#include "OutputPath.h"
#include "RemovalAlgorithm.h"
#include "ResultFile.h"

#include <QDir>
#include <QFileInfo>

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

QString BatchRun::notFoundMessage(const QString& path)
{
    return QStringLiteral("String not found in: ") + path;
}

QString BatchRun::doneMessage()
{
    return QStringLiteral("Done. The files have been modified.");
}

QString BatchRun::missingStringsMessage()
{
    return QStringLiteral("Fill out starting text (or character) and fill out ending text (or character).");
}

QString BatchRun::emptyListMessage()
{
    return QStringLiteral("No files in list.");
}

BatchRunSummary BatchRun::run(const RemovalOptions& options, const QStringList& paths)
{
    m_summary = {};
    m_outputPath.clear();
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
    for (qsizetype i = 0; i < count; ++i) {
        m_current = i;
        m_host.fileStarted(i, count, paths.at(i));
        processFile(cmd, options, paths.at(i));
    }
    commitGroup();
    SyncFolders(QStringList(m_newResultFolders.cbegin(), m_newResultFolders.cend()));
    m_newResultFolders.clear();
    m_visitedFolders.clear();
    m_inputsRead.clear();
    cmd.run(174, [&] { show(BatchMessage::Done, doneMessage()); });
    cmd.run(176, [&] { m_host.setBusy(false); });
    m_middles.clear();
    m_paths = nullptr;
    return m_summary;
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

void BatchRun::commitGroup()
{
    if (m_group.empty())
        return;
    bool resumed = false;
    m_group.commit([&](ResultGroup::Entry& entry, const QString* failure) {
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
    });
    if (resumed && m_paths && m_current >= 0 && m_current < m_paths->size())
        m_host.fileResumed(m_current, m_paths->at(m_current));
}

void BatchRun::resultInPlace(ResultFile& output)
{
    ++m_summary.written;
    // The file it replaced is no longer an input of this run.
    const FileIdentity& replaced = output.targetFound();
    if (replaced.valid)
        m_inputsRead.remove(qMakePair(replaced.device, replaced.inode));
    if (output.createdNew())
        m_newResultFolders.insert(QFileInfo(output.target()).absolutePath());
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
    FileBytes raw;
    if (!readInput(cmd, path, raw))
        return;
    if (const EncodedRemoval* removal = encodedRemovalFor(raw.format)) {
        processBytes(cmd, *removal, raw, path);
        return;
    }
    FileText file;
    if (!cmd.run(114, [&] {
            file.text = TextCodec::decodeAs(
                QByteArrayView(raw.bytes.data(), qsizetype(raw.bytes.size())), raw.format);
            file.format = raw.format;
            file.source = raw.source;
            std::string().swap(raw.bytes);
        }))
        return;
    processText(cmd, options, file, path, raw.lock);
}

bool BatchRun::readInput(GuardedCommand& cmd, const QString& path, FileBytes& raw)
{
    return cmd.run(114, [&] {
        raw = ReadLockedFileBytes(path, std::chrono::milliseconds(0));
        // Read as the list order has it: after every earlier result is in
        // place. A waiting result may be about to replace this very file (or
        // to create it), and a file another run holds is waited for only once
        // this run holds no lock another may wait for.
        const bool stale = raw.source.valid ? m_group.replaces(raw.source) : m_group.createsFiles();
        if (raw.busy || stale) {
            raw = {};
            commitGroup();
            raw = ReadLockedFileBytes(path, m_config.lockWait);
        }
        if (raw.source.valid)
            m_inputsRead.insert(qMakePair(raw.source.device, raw.source.inode), raw.source);
    });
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

void BatchRun::processBytes(
    GuardedCommand& cmd, const EncodedRemoval& removal, FileBytes& file, const QString& path)
{
    if (cmd.check(116, [&] { return !removal.containsBoth(file.bytes); })) {
        ++m_summary.notFound;
        cmd.run(164, [&] { show(BatchMessage::StringNotFound, notFoundMessage(path)); });
        return;
    }
    fastrewrite::Delimiters delimiters;
    if (!cmd.run(120, [&] {
            delimiters = removal.findDelimiters(file.bytes);
            removal.collectMiddles(file.bytes, delimiters, m_middles);
        }))
        return;
    std::string result;
    if (!cmd.run(138, [&] { result = removal.rewrite(std::move(file.bytes), delimiters, m_middles); }))
        return;
    auto output
        = std::make_unique<ResultFile>(QByteArrayView(result.data(), qsizetype(result.size())), file.source);
    writeResult(cmd, std::move(output), path, file.source, file.lock, qint64(result.size()));
}

void BatchRun::processText(
    GuardedCommand& cmd, const RemovalOptions& options, FileText& file, const QString& path, FileLock& lock)
{
    if (cmd.check(116, [&] { return !ContainsBoth(file.text, options.x, options.y); })) {
        ++m_summary.notFound;
        cmd.run(164, [&] { show(BatchMessage::StringNotFound, notFoundMessage(path)); });
        return;
    }
    // Writing a half-made result is worse than writing none.
    if (!cmd.run(120, [&] { CollectMiddles(file.text, options.x, options.y, m_middles); }))
        return;
    QString result;
    if (!cmd.run(
            138, [&] { result = RewriteText(std::move(file.text), options, m_middles, m_config.engine); }))
        return;
    auto output = std::make_unique<ResultFile>(result, file.format, file.source);
    writeResult(cmd, std::move(output), path, file.source, lock, qint64(result.size()) * 2);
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
    const FileIdentity& source, FileLock& lock, qint64 size)
{
    const QString folder = FolderOf(m_outputPath);
    if (!m_visitedFolders.contains(folder)) {
        m_visitedFolders.insert(folder);
        RemoveStrayTemporaries(folder);
    }
    bool complete = cmd.run(158, [&] {
        output->create(m_outputPath);
        guardInput(*output, path, source);
    });
    complete = cmd.run(160, [&] { output->write(); }) && complete;
    if (!complete) {
        cmd.run(162, [&] { output->close(); });
        return;
    }
    if (output->leftUntouched()) {
        resultInPlace(*output);
        return;
    }
    // A result that can wait unnamed joins the group; any other is put in
    // place at once, after those before it.
    if (output->finish()) {
        m_group.add({ std::move(output), std::move(lock), m_current, path, m_outputPath, size });
        if (m_group.full())
            commitGroup();
        return;
    }
    commitGroup();
    if (cmd.run(162, [&] { output->close(); }))
        resultInPlace(*output);
}
