#include "BatchRun.h"

#include "FileText.h"
#include "OutputPath.h"
#include "RemovalAlgorithm.h"
#include "ResultFile.h"

#include <QFileInfo>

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
    for (qsizetype i = 0; i < count; ++i) {
        m_host.fileStarted(i, count, paths.at(i));
        const int failuresBefore = cmd.failureCount();
        processFile(cmd, options, paths.at(i));
        if (cmd.failureCount() != failuresBefore)
            ++m_summary.failedFiles;
    }
    SyncFolders(QStringList(m_newResultFolders.cbegin(), m_newResultFolders.cend()));
    m_newResultFolders.clear();
    cmd.run(174, [&] { m_host.showMessage(BatchMessage::Done, doneMessage()); });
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
    const EncodedRemoval* removal = nullptr;
    FileText file;
    if (!cmd.run(114, [&] {
            raw = ReadWholeFileBytes(path);
            removal = encodedRemovalFor(raw.format);
            if (removal)
                return;
            file.text = TextCodec::decodeAs(
                QByteArrayView(raw.bytes.data(), qsizetype(raw.bytes.size())), raw.format);
            file.format = raw.format;
            file.source = raw.source;
            std::string().swap(raw.bytes);
        }))
        return;
    if (removal)
        processBytes(cmd, *removal, raw, path);
    else
        processText(cmd, options, file, path);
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
        cmd.run(164, [&] { m_host.showMessage(BatchMessage::StringNotFound, notFoundMessage(path)); });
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
    ResultFile output(QByteArrayView(result.data(), qsizetype(result.size())), file.source);
    writeResult(cmd, output);
}

void BatchRun::processText(
    GuardedCommand& cmd, const RemovalOptions& options, FileText& file, const QString& path)
{
    if (cmd.check(116, [&] { return !ContainsBoth(file.text, options.x, options.y); })) {
        ++m_summary.notFound;
        cmd.run(164, [&] { m_host.showMessage(BatchMessage::StringNotFound, notFoundMessage(path)); });
        return;
    }
    // Writing a half-made result is worse than writing none.
    if (!cmd.run(120, [&] { CollectMiddles(file.text, options.x, options.y, m_middles); }))
        return;
    QString result;
    if (!cmd.run(
            138, [&] { result = RewriteText(std::move(file.text), options, m_middles, m_config.engine); }))
        return;
    ResultFile output(result, file.format, file.source);
    writeResult(cmd, output);
}

void BatchRun::writeResult(GuardedCommand& cmd, ResultFile& output)
{
    bool complete = cmd.run(158, [&] { output.create(m_outputPath); });
    complete = cmd.run(160, [&] { output.write(); }) && complete;
    complete = cmd.run(162, [&] { output.close(); }) && complete;
    if (complete)
        ++m_summary.written;
    if (complete && output.createdNew()) {
        const QString folder = QFileInfo(output.target()).absolutePath();
        m_newResultFolders.insert(folder);
    }
}
