// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/MiddleCollector.h"

#include "engine/EncodedRemoval.h"
#include "engine/FileText.h"
#include "engine/MiddleList.h"
#include "engine/MiddleListWriter.h"
#include "engine/RemovalAlgorithm.h"
#include "engine/RunMessages.h"
#include "engine/Utf16Removal.h"

#include <QCoreApplication>

#include <optional>

namespace
{

// Where X and Y are found in the file's bytes or units, and its middles
// collected from there, as the fast engine's run does it.
template <class Removal, class Text>
bool collectWith(const Removal& removal, const Text& text, MiddleList& middles)
{
    // A file that lacks X or Y adds nothing and returns false for the caller to count as not
    // found; only when both occur are the delimiters found and the middles between them appended.
    if (!removal.containsBoth(text))
        return false;
    removal.collectMiddles(text, removal.findDelimiters(text), middles);
    return true;
}

} // namespace

MiddleCollector::MiddleCollector(
    BatchRunHost& host, RewriteEngine engine, const std::atomic<int>* stopRequests)
    : m_host(host)
    , m_engine(engine)
    , m_stopRequests(stopRequests)
{
}

BatchRunSummary MiddleCollector::run(
    const RemovalOptions& options, const QStringList& paths, MiddleListWriter& writer)
{
    // `files` counts the whole list even when a stop ends the loop early; `taken` counts only the
    // files actually started.
    BatchRunSummary summary;
    summary.files = int(paths.size());
    MiddleList middles;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        // Checked before each file, so a request ends the collection between files, never inside
        // one.
        if (StopRequestsIn(m_stopRequests) > 0) {
            summary.stopped = true;
            break;
        }
        const QString& path = paths.at(i);
        m_host.fileStarted(i, paths.size(), path);
        ++summary.taken;
        // A CommandError or out-of-memory on one file is reported and counted as a failure, and
        // the loop goes on to the next file.
        try {
            if (!collect(options, path, middles)) {
                ++summary.notFound;
                m_host.showMessage(BatchMessage::StringNotFound, RunMessages::notFound(path));
            }
        } catch (const CommandError& error) {
            ++summary.failures;
            ++summary.failedFiles;
            m_host.reportFailure({ 114, error.description() }, QString());
        } catch (const std::bad_alloc&) {
            ++summary.failures;
            ++summary.failedFiles;
            m_host.reportFailure(
                { 114, QCoreApplication::translate("BatchRun", "Out of memory") }, QString());
        }
        // Written file by file: no file's middles are kept after it.
        writer.add(middles);
        // The same list is reused, empty, for the next file.
        middles.clear();
    }
    // Reached after the loop both when it finishes and when a stop breaks it.
    m_host.setBusy(false);
    return summary;
}

bool MiddleCollector::collect(const RemovalOptions& options, const QString& path, MiddleList& middles)
{
    // Standard input is no file to collect from: the command line refuses "-" here.
    FileBytes file = ReadWholeFileBytes(path);
    // The literal engine decodes the whole file to a QString and uses the plain containment and
    // collection routines on it.
    if (m_engine == RewriteEngine::Literal) {
        const QString text = TakeTextOfFile(file);
        if (!ContainsBoth(text, options.x, options.y))
            return false;
        CollectMiddles(text, options.x, options.y, middles);
        return true;
    }
    // UTF-8 and Windows-1252 files are searched in their own bytes when `prepare` gives a removal;
    // otherwise the bytes become UTF-16 units.
    const auto encoding = file.format.encoding;
    if (encoding == TextEncoding::Utf8 || encoding == TextEncoding::Windows1252) {
        if (const std::optional<EncodedRemoval> removal = EncodedRemoval::prepare(options, encoding))
            return collectWith(*removal, std::string_view(file.bytes), middles);
    }
    // Also reached when `prepare` gives nothing for a byte encoding, so such a file is still
    // collected, in UTF-16 units.
    MoveBytesToUnits(file);
    return collectWith(Utf16Removal(options), std::u16string_view(file.units), middles);
}
