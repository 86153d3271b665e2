#include "CliHost.h"

#include "FileNameCodec.h"
#include <unistd.h>

CliHost::CliHost(std::FILE* out, bool quiet)
    : m_out(out)
    , m_quiet(quiet)
    , m_progress(out, !quiet && ::isatty(::fileno(out)) == 1)
{
}

void CliHost::setBusy(bool busy)
{
    if (!busy)
        m_progress.clear();
}

void CliHost::showMessage(BatchMessage kind, const QString& text)
{
    const bool routine = kind == BatchMessage::StringNotFound || kind == BatchMessage::Done;
    if (m_quiet && routine)
        return;
    print(text);
}

void CliHost::reportFailure(const StepFailure& failure, const QString& outputPath)
{
    print(failureLine(failure, m_currentPath, outputPath));
}

void CliHost::fileStarted(qsizetype index, qsizetype count, const QString& path)
{
    m_currentPath = path;
    m_progress.update(index, count);
}

void CliHost::fileResumed(qsizetype index, const QString& path)
{
    Q_UNUSED(index);
    m_currentPath = path;
}

QString CliHost::failureLine(const StepFailure& failure, const QString& path, const QString& outputPath)
{
    return QStringLiteral("Error: %1 (file: %2, at line %3, outfile: %4)")
        .arg(failure.description, path, QString::number(failure.step), outputPath);
}

void CliHost::print(const QString& line)
{
    m_progress.clear();
    // Paths print as the bytes of their names, whatever those are.
    const QByteArray bytes = FileNameCodec::encode(line + QLatin1Char('\n'));
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), m_out);
    std::fflush(m_out);
}
