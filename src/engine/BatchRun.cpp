#include "BatchRun.h"

#include "FileNameCodec.h"
#include "FileText.h"
#include "OutputPath.h"
#include "RemovalAlgorithm.h"
#include "ResultFile.h"

#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace
{

// Hands each failed step to the host together with the output path current
// at the failure.
class HostReporter : public FailureReporter
{
public:
    HostReporter(BatchRunHost& host, const QString& outputPath)
        : m_host(host)
        , m_outputPath(outputPath)
    {
    }
    void reportFailure(const StepFailure& failure) override { m_host.reportFailure(failure, m_outputPath); }

private:
    BatchRunHost& m_host;
    const QString& m_outputPath;
};

// The file a result for `outputPath` lands in, as one spelling: links and the
// folder resolved, so that two spellings of one file compare equal.
QByteArray resolvedTarget(const QString& outputPath)
{
    const QByteArray path = FileNameCodec::encode(outputPath);
    char buffer[PATH_MAX];
    if (::realpath(path.constData(), buffer))
        return buffer;
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    if (::realpath(folder.constData(), buffer))
        return QByteArray(buffer) + '/' + path.mid(slash + 1);
    return path;
}

} // namespace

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

QString BatchRun::doneWithFailuresMessage(int failed, qsizetype count)
{
    return QStringLiteral("Done. %1 of %2 files could not be processed; the messages above say why.")
        .arg(failed)
        .arg(count);
}

QString BatchRun::alreadyWrittenMessage(const QString& outputPath)
{
    return QStringLiteral("another file of this run was already written to ") + outputPath;
}

BatchRunSummary BatchRun::run(const RemovalOptions& options, const QStringList& paths)
{
    m_summary = {};
    m_outputPath.clear();
    HostReporter reporter(m_host, m_outputPath);
    GuardedCommand cmd(reporter);

    cmd.run(100, [&] { m_middles.clear(); });
    if (cmd.check(102, [&] { return options.x.isEmpty() || options.y.isEmpty(); })) {
        cmd.run(180, [&] { m_host.showMessage(BatchMessage::MissingStrings, missingStringsMessage()); });
        m_summary.refused = true;
        return m_summary;
    }
    if (cmd.check(104, [&] { return paths.isEmpty(); })) {
        cmd.run(178, [&] { m_host.showMessage(BatchMessage::EmptyList, emptyListMessage()); });
        m_summary.refused = true;
        return m_summary;
    }
    qsizetype count = 0;
    cmd.run(106, [&] { count = paths.size(); });
    m_utf8Removal = EncodedRemoval::prepare(options, TextEncoding::Utf8);
    m_windows1252Removal = EncodedRemoval::prepare(options, TextEncoding::Windows1252);
    m_summary.files = int(count);
    for (qsizetype i = 0; i < count; ++i) {
        if (m_host.stopRequested()) {
            m_summary.stopped = true;
            break;
        }
        m_host.fileStarted(i, count, paths.at(i));
        ++m_summary.taken;
        const int failuresBefore = cmd.failureCount();
        processFile(cmd, options, paths.at(i));
        if (cmd.failureCount() != failuresBefore)
            ++m_summary.failedFiles;
    }
    SyncFolders(QStringList(m_newResultFolders.cbegin(), m_newResultFolders.cend()));
    m_newResultFolders.clear();
    m_writtenTargets.clear();
    // "Done. The files have been modified." only when it is true.
    if (!m_summary.stopped) {
        cmd.run(174, [&] {
            m_host.showMessage(BatchMessage::Done,
                m_summary.failedFiles == 0 ? doneMessage()
                                           : doneWithFailuresMessage(m_summary.failedFiles, count));
        });
    }
    cmd.run(176, [&] { m_host.setBusy(false); });
    m_summary.failures = cmd.failureCount();
    m_middles.clear();
    return m_summary;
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
    m_readByHost = false;
    const EncodedRemoval* removal = nullptr;
    FileText file;
    const bool keepOriginal = m_host.takesResult(path);
    if (!cmd.run(114, [&] {
            std::optional<FileBytes> supplied = m_host.readItself(path);
            m_readByHost = supplied.has_value();
            raw = m_readByHost ? std::move(*supplied) : ReadWholeFileBytes(path);
            removal = encodedRemovalFor(raw.format);
            if (removal)
                return;
            file.text = TextCodec::decodeAs(
                QByteArrayView(raw.bytes.data(), qsizetype(raw.bytes.size())), raw.format);
            file.format = raw.format;
            file.source = raw.source;
            if (!keepOriginal)
                std::string().swap(raw.bytes);
        }))
        return;
    if (removal)
        processBytes(cmd, *removal, raw, path, keepOriginal);
    else
        processText(cmd, options, file, path, keepOriginal ? &raw.bytes : nullptr);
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

void BatchRun::processBytes(GuardedCommand& cmd, const EncodedRemoval& removal, FileBytes& file,
    const QString& path, bool keepOriginal)
{
    if (cmd.check(116, [&] { return !removal.containsBoth(file.bytes); })) {
        ++m_summary.notFound;
        cmd.run(164, [&] { m_host.showMessage(BatchMessage::StringNotFound, notFoundMessage(path)); });
        return;
    }
    fastrewrite::Delimiters delimiters;
    const qsizetype middlesBefore = m_middles.size();
    if (!cmd.run(120, [&] {
            delimiters = removal.findDelimiters(file.bytes);
            removal.collectMiddles(file.bytes, delimiters, m_middles);
        }))
        return;
    std::string original;
    std::string result;
    if (!cmd.run(138, [&] {
            if (keepOriginal)
                original = file.bytes;
            result = removal.rewrite(std::move(file.bytes), delimiters, m_middles);
        }))
        return;
    const QByteArrayView bytes(result.data(), qsizetype(result.size()));
    if (keepOriginal) {
        deliverResult(cmd,
            { path, m_outputPath, QByteArrayView(original.data(), qsizetype(original.size())), bytes,
                file.format, m_middles.size() - middlesBefore });
        return;
    }
    ResultFile output(bytes, file.source);
    writeResult(cmd, output);
}

void BatchRun::processText(GuardedCommand& cmd, const RemovalOptions& options, FileText& file,
    const QString& path, const std::string* original)
{
    if (cmd.check(116, [&] { return !ContainsBoth(file.text, options.x, options.y); })) {
        ++m_summary.notFound;
        cmd.run(164, [&] { m_host.showMessage(BatchMessage::StringNotFound, notFoundMessage(path)); });
        return;
    }
    // Writing a half-made result is worse than writing none.
    const qsizetype middlesBefore = m_middles.size();
    if (!cmd.run(120, [&] { CollectMiddles(file.text, options.x, options.y, m_middles); }))
        return;
    QString result;
    if (!cmd.run(
            138, [&] { result = RewriteText(std::move(file.text), options, m_middles, m_config.engine); }))
        return;
    if (original) {
        QByteArray bytes;
        if (!cmd.run(138, [&] { bytes = TextCodec::encode(result, file.format); }))
            return;
        deliverResult(cmd,
            { path, m_outputPath, QByteArrayView(original->data(), qsizetype(original->size())), bytes,
                file.format, m_middles.size() - middlesBefore });
        return;
    }
    ResultFile output(result, file.format, file.source);
    writeResult(cmd, output);
}

bool BatchRun::claimOutput(GuardedCommand& cmd)
{
    return cmd.run(158, [&] {
        m_currentTarget = resolvedTarget(m_outputPath);
        if (m_writtenTargets.contains(m_currentTarget))
            throw CommandError(alreadyWrittenMessage(m_outputPath));
    });
}

void BatchRun::deliverResult(GuardedCommand& cmd, const BatchResult& result)
{
    // What the host read itself has no file of its own to claim.
    if (!m_readByHost && !claimOutput(cmd))
        return;
    if (!cmd.run(160, [&] { m_host.takeResult(result); }))
        return;
    if (!m_readByHost)
        m_writtenTargets.insert(m_currentTarget);
    ++m_summary.delivered;
}

void BatchRun::writeResult(GuardedCommand& cmd, ResultFile& output)
{
    // A result never replaces one this run wrote: the second of two files of
    // one name would silently take the place of the first.
    if (!claimOutput(cmd))
        return;
    output.setBackupSuffix(m_backupSuffix);
    bool complete = cmd.run(158, [&] { output.create(m_outputPath); });
    complete = cmd.run(160, [&] { output.write(); }) && complete;
    complete = cmd.run(162, [&] { output.close(); }) && complete;
    if (complete) {
        ++m_summary.written;
        m_writtenTargets.insert(m_currentTarget);
        if (output.leftUntouched())
            ++m_summary.unchanged;
    }
    if (complete && output.createdNew()) {
        const QString folder = QFileInfo(output.target()).absolutePath();
        m_newResultFolders.insert(folder);
    }
}
