// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/InputPreparer.h"

#include "engine/BatchRunHost.h"
#include "engine/FileText.h"
#include "engine/OutputPath.h"
#include "engine/PreparedFile.h"
#include "engine/ResultFile.h"
#include "engine/TextCodec.h"

#include <QCoreApplication>
#include <QDir>

InputPreparer::InputPreparer(BatchRunHost& host, const BatchRunConfig& config, const RemovalOptions& options)
    : m_host(host)
    , m_config(config)
    , m_resultsFolder(options.resultsFolder)
    , m_utf8Removal(EncodedRemoval::prepare(options, TextEncoding::Utf8))
    , m_windows1252Removal(EncodedRemoval::prepare(options, TextEncoding::Windows1252))
    , m_encodingMayWait(
          m_utf8Removal && m_windows1252Removal && m_utf8Removal->sameBytesAs(*m_windows1252Removal))
    , m_utf16Removal(options)
{
}

InputRoute InputPreparer::routeOf(const QString& path) const
{
    const bool hostReads = !m_config.hostStream.isEmpty() && path == m_config.hostStream;
    return { hostReads, hostReads || m_config.resultsToHost };
}

void InputPreparer::prepare(const QString& path, PreparedFile& file, std::chrono::milliseconds wait,
    const std::function<bool()>& givenUp) const
{
    int step = 114;
    try {
        const InputRoute route = routeOf(path);
        read(path, route, file, wait, givenUp);
        if (!file.raw.busy)
            makeReady(route, file, step);
    } catch (const ReadGivenUp&) {
        file = PreparedFile();
        file.givenUp = true;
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

void InputPreparer::read(const QString& path, const InputRoute& route, PreparedFile& file,
    std::chrono::milliseconds wait, const std::function<bool()>& givenUp) const
{
    if (route.hostReads) {
        const QByteArray bytes = m_host.readInput(path);
        file.raw = FileBytes();
        file.raw.bytes.assign(bytes.constData(), std::size_t(bytes.size()));
        file.raw.format = TextCodec::detect(bytes);
        return;
    }
    // What the host takes is shown beside its input: read whole.
    const qint64 unreadFrom
        = route.hostTakes || m_config.engine != RewriteEngine::Fast ? kReadAnySizeWhole : m_config.streamFrom;
    const UnreadFormat format = m_encodingMayWait ? UnreadFormat::Later : UnreadFormat::Now;
    file.raw = replacesInput(path, route) ? ReadLockedFileBytes(path, wait, unreadFrom, givenUp, format)
                                          : ReadWholeFileBytes(path, unreadFrom, givenUp, format);
}

void InputPreparer::makeReady(const InputRoute& route, PreparedFile& file, int& step) const
{
    file.removal = encodedRemovalFor(file.raw.format);
    if (file.raw.formatPending)
        file.windows1252Removal = &*m_windows1252Removal;
    // A big file is searched as it is read in pieces, when its encoding
    // holds X, Y and R (UTF-16 holds any); otherwise it is read whole after all.
    if (file.raw.unread && TextCodec::isUtf16(file.raw.format)) {
        file.unitRemoval = &m_utf16Removal;
        return;
    }
    if (file.raw.unread && file.removal)
        return;
    if (file.raw.unread && !ReadUnreadWhole(file.raw))
        throw CommandError(ResultFile::changedText());
    if (file.removal) {
        FindStrings(file, *file.removal, file.raw.bytes, &step);
        return;
    }
    // Otherwise the fast engine works on UTF-16 units: a UTF-16 file's
    // own, or the text decoded (X, Y or R not written exactly in the
    // file's encoding); the literal one on text.
    if (m_config.engine == RewriteEngine::Fast) {
        MoveBytesToUnits(file.raw);
        file.unitRemoval = &m_utf16Removal;
        FindStrings(file, *file.unitRemoval, file.raw.units, &step);
        return;
    }
    // A host that takes the result sees it beside the bytes as read.
    file.file.text = route.hostTakes ? TextOfFile(file.raw) : TakeTextOfFile(file.raw);
    file.file.format = file.raw.format;
    file.file.source = file.raw.source;
}

bool InputPreparer::replacesInput(const QString& path, const InputRoute& route) const
{
    if (route.hostTakes)
        return false;
    // A results folder may be the file's own folder.
    return m_config.inPlace || QDir::cleanPath(OutputPath(m_resultsFolder, path)) == QDir::cleanPath(path);
}

const EncodedRemoval* InputPreparer::encodedRemovalFor(const TextFormat& format) const
{
    if (m_config.engine != RewriteEngine::Fast)
        return nullptr;
    if (format.encoding == TextEncoding::Utf8 && m_utf8Removal)
        return &*m_utf8Removal;
    if (format.encoding == TextEncoding::Windows1252 && m_windows1252Removal)
        return &*m_windows1252Removal;
    return nullptr;
}
