// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliHost.h"

#include "cli/QuotedName.h"
#include "cli/StopSignals.h"
#include "cli/UnifiedDiff.h"
#include "engine/OutputPath.h"
#include "platform/DescriptorIo.h"
#include "platform/FileNameCodec.h"
#include "platform/PlatformError.h"

#include <QCoreApplication>

#include <cerrno>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

const QByteArray kProgram = "vellumine-cli: ";

bool isStandardStream(const QString& path)
{
    return CommandLine::isStandardStream(path);
}

// The messages in the user's language, in UTF-8 as the terminal wants them.
QByteArray translated(const char* text)
{
    return QCoreApplication::translate("CliHost", text).toUtf8();
}

QByteArray plural(int count, const char* one, const char* many)
{
    return QByteArray::number(count) + ' ' + translated(count == 1 ? one : many);
}

// A translated text's %1, %2, ... (up to %9) filled in one pass with bytes:
// names need not be UTF-8, and a value may itself hold a "%2".
QByteArray filled(const QByteArray& text, std::initializer_list<QByteArray> values)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int n = i + 1 < text.size() ? text[i + 1] - '1' : -1;
        if (text[i] == '%' && n >= 0 && n < int(values.size())) {
            out += values.begin()[n];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

QByteArray files(int count)
{
    return plural(count, QT_TRANSLATE_NOOP("CliHost", "file"), QT_TRANSLATE_NOOP("CliHost", "files"));
}

// Reads standard input to its end. A stop signal ends the wait for input:
// it is looked for between short waits, since the signal may be taken by
// another thread of the run and leave this one's read blocked.
QByteArray readStandardInput()
{
    const auto inputOrStop = [] {
        for (;;) {
            if (StopSignals::received() != 0)
                return false;
            pollfd ready { STDIN_FILENO, POLLIN, 0 };
            if (::poll(&ready, 1, 100) > 0)
                return true;
        }
    };
    QByteArray bytes;
    const int error = DescriptorIo::readToEnd(STDIN_FILENO, bytes, inputOrStop);
    if (error == ECANCELED)
        throw CommandError(QCoreApplication::translate("CliHost", "stopped before its end"));
    if (error != 0)
        ThrowPlatformError(error);
    return bytes;
}

const char* encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Windows1252:
        return "Windows-1252";
    case TextEncoding::Utf16LE:
        return "UTF-16LE";
    case TextEncoding::Utf16BE:
        return "UTF-16BE";
    case TextEncoding::Utf8:
        break;
    }
    return "UTF-8";
}

// A progress bar is drawn only where nothing else draws: on a terminal, and
// not while standard output goes down a pipe that a pager may be showing.
bool progressWanted(const CliHost::Settings& settings)
{
    if (settings.quiet || ::isatty(STDERR_FILENO) != 1)
        return false;
    const bool writesOut = settings.preview != CommandLine::Preview::None || settings.standardOutput;
    struct stat out;
    return !writesOut || ::fstat(STDOUT_FILENO, &out) != 0 || !S_ISFIFO(out.st_mode);
}

} // namespace

CliHost::CliHost(Settings settings)
    : m_settings(settings)
    , m_out(STDOUT_FILENO)
    , m_err(STDERR_FILENO)
    , m_progress(stderr, progressWanted(settings))
{
}

void CliHost::setBusy(bool busy)
{
    if (!busy)
        m_progress.clear();
}

void CliHost::showMessage(BatchMessage kind, const QString& text)
{
    if (kind == BatchMessage::StringNotFound && isStandardStream(m_currentPath)
        && m_settings.preview == CommandLine::Preview::None) {
        // A filter passes on what it does not change.
        if (const QString failure = writeStandardOutput(m_standardInput);
            !failure.isEmpty() && !m_out.readerGone())
            reportFailure({ 160, failure }, {});
    }
    const bool routine = kind == BatchMessage::StringNotFound || kind == BatchMessage::Done;
    if (m_settings.quiet && routine)
        return;
    // Nothing is modified by a preview.
    if (kind == BatchMessage::Done && m_settings.preview != CommandLine::Preview::None)
        return;
    if (kind == BatchMessage::StringNotFound)
        print(QCoreApplication::translate("BatchRun", "String not found in: ").toUtf8()
            + nameOf(m_currentPath));
    else
        print(FileNameCodec::encode(text));
}

QByteArray CliHost::nameOf(const QString& path)
{
    return isStandardStream(path) ? translated(QT_TRANSLATE_NOOP("CliHost", "standard input"))
                                  : QuotedName::forMessage(path);
}

void CliHost::reportFailure(const StepFailure& failure, const QString& outputPath)
{
    // One line per file: what follows the first failure is its consequence.
    if (m_failed.contains(m_currentIndex))
        return;
    m_failed.insert(m_currentIndex);
    error(failureLine(failure, m_currentPath, outputPath));
}

QByteArray CliHost::failureLine(
    const StepFailure& failure, const QString& path, const QString& outputPath) const
{
    const QByteArray file = nameOf(path) + ": ";
    switch (failure.step) {
    case 114:
        return file + tr("cannot read: ").toUtf8() + FileNameCodec::encode(failure.description);
    case 158:
    case 160:
    case 162:
        // Previews and "-" write only to standard output.
        if (failure.step == 160 && takesResult(path) && m_out.broken())
            return file + tr("cannot write standard output: ").toUtf8()
                + FileNameCodec::encode(failure.description);
        if (failure.kind == FailureKind::TargetTaken)
            return file + tr("another file of this run was already written to ").toUtf8()
                + QuotedName::forMessage(outputPath);
        return file + filled(tr("cannot write %1: ").toUtf8(), { QuotedName::forMessage(outputPath) })
            + writeFailureReason(failure, outputPath);
    default:
        return file + tr("cannot process: ").toUtf8() + FileNameCodec::encode(failure.description);
    }
}

// A folder that is missing, not a folder, or may not be written to is named
// as the cause: "No such file or directory" alone does not say which part.
QByteArray CliHost::writeFailureReason(const StepFailure& failure, const QString& outputPath) const
{
    const QByteArray problem = failure.step == 158 ? folderProblem(outputPath) : QByteArray();
    return problem.isEmpty() ? FileNameCodec::encode(failure.description) : problem;
}

QByteArray CliHost::folderProblem(const QString& outputPath) const
{
    const QString folder = FolderOf(outputPath);
    const QByteArray bytes = FileNameCodec::encode(folder);
    struct stat info;
    int error = 0;
    if (::stat(bytes.constData(), &info) == 0 && !S_ISDIR(info.st_mode))
        error = ENOTDIR;
    else if (::access(bytes.constData(), W_OK | X_OK) != 0) // also says why stat failed
        error = errno;
    if (error == 0)
        return {};
    const QByteArray kind
        = m_settings.inPlace ? tr("folder %1: ").toUtf8() : tr("results folder %1: ").toUtf8();
    return filled(kind, { QuotedName::forMessage(folder) }) + FileNameCodec::encode(PlatformErrorText(error));
}

void CliHost::fileStarted(qsizetype index, qsizetype count, const QString& path)
{
    m_currentPath = path;
    m_currentIndex = index;
    m_progress.update(index, count);
}

void CliHost::fileResumed(qsizetype index, const QString& path)
{
    m_currentPath = path;
    m_currentIndex = index;
}

QByteArray CliHost::readInput(const QString& path)
{
    Q_UNUSED(path);
    m_standardInput = readStandardInput();
    return m_standardInput;
}

bool CliHost::takesResult(const QString& path) const
{
    return m_settings.preview != CommandLine::Preview::None || isStandardStream(path);
}

void CliHost::takeResult(const BatchResult& result)
{
    if (m_settings.preview != CommandLine::Preview::None) {
        preview(result);
        return;
    }
    writeOut(result.result);
}

void CliHost::writeOut(QByteArrayView bytes)
{
    m_progress.clear();
    // A reader that went away (| head) ends the run quietly, as it ends diff.
    if (const QString failure = writeStandardOutput(bytes); !failure.isEmpty() && !m_out.readerGone())
        throw CommandError(failure);
}

void CliHost::preview(const BatchResult& result)
{
    const bool changed = result.result != result.original;
    // What the run would fail to write fails the preview too; an unchanged
    // file in place would not be written at all.
    if (changed || !m_settings.inPlace) {
        if (const QByteArray problem = folderProblem(result.outputPath); !problem.isEmpty())
            throw CommandError(FileNameCodec::decode(problem));
    }
    if (!changed) {
        ++m_same;
        return;
    }
    QByteArray text;
    if (m_settings.preview == CommandLine::Preview::List) {
        text = filled(tr("would change %1 (%2)\n").toUtf8(),
            { nameOf(result.path),
                plural(int(result.stretches), QT_TRANSLATE_NOOP("CliHost", "stretch"),
                    QT_TRANSLATE_NOOP("CliHost", "stretches")) });
    } else {
        // A patch is bytes: one in UTF-8 would not apply to the file on disk.
        UnifiedDiff::Labels labels { FileNameCodec::encode(result.path), {} };
        if (result.format.encoding != TextEncoding::Utf8)
            labels.note = QByteArray("# ") + encodingName(result.format.encoding)
                + tr(" text: the lines below are the file's own bytes").toUtf8();
        text = UnifiedDiff::make(result.original, result.result, labels, m_settings.colour);
    }
    writeOut(text);
    if (!m_out.readerGone())
        ++m_changed;
}

QString CliHost::writeStandardOutput(QByteArrayView bytes)
{
    QString failure = m_out.write(bytes);
    // A run whose reader went away (| head), or a preview that cannot be
    // shown, has no one left to work for: it stops as on Ctrl-C.
    if (!failure.isEmpty() && !m_outputEndStopped
        && (m_out.readerGone() || m_settings.preview != CommandLine::Preview::None)) {
        m_outputEndStopped = true;
        StopSignals::requestStop();
    }
    return failure;
}

QByteArray CliHost::summaryLine(const BatchRunSummary& summary) const
{
    const bool previewing = m_settings.preview != CommandLine::Preview::None;
    const int unchanged = summary.unchanged + m_same;
    const int changed = previewing ? m_changed : summary.written - summary.unchanged + summary.delivered;
    const QByteArray taken = takenText(summary);
    const QByteArray counts = previewing
        ? tr("%1: %2 would change, %3 unchanged, %4 lacked the strings, %5 failed").toUtf8()
        : tr("%1: %2 written, %3 unchanged, %4 lacked the strings, %5 failed").toUtf8();
    return filled(counts,
        { taken, QByteArray::number(changed), QByteArray::number(unchanged),
            QByteArray::number(summary.notFound), QByteArray::number(summary.failedFiles) });
}

QByteArray CliHost::takenText(const BatchRunSummary& summary)
{
    // A file given up on the stop was not processed.
    const int processed = summary.taken - (summary.abandoned ? 1 : 0);
    return summary.stopped ? filled(
               tr("stopped after %1 of %2").toUtf8(), { QByteArray::number(processed), files(summary.files) })
                           : files(summary.files);
}

void CliHost::printCollectSummary(const BatchRunSummary& summary, quint64 middles)
{
    print(filled(tr("%1: %2 collected, %3 lacked the strings, %4 failed").toUtf8(),
        { takenText(summary),
            QByteArray::number(middles) + ' '
                + translated(middles == 1 ? QT_TRANSLATE_NOOP("CliHost", "middle")
                                          : QT_TRANSLATE_NOOP("CliHost", "middles")),
            QByteArray::number(summary.notFound), QByteArray::number(summary.failedFiles) }));
}

void CliHost::error(const QByteArray& text)
{
    print(kProgram + text);
}

void CliHost::print(const QByteArray& line)
{
    m_progress.clear();
    m_err.write(line + '\n');
}
