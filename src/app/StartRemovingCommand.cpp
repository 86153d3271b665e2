// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StartRemovingCommand.h"

#include "app/ProgressPace.h"
#include "engine/BatchRun.h"

#include <QCoreApplication>

#include "ui/FileListView.h"
#include "ui/PlatformUi.h"
#include "ui/ProgressWindow.h"
#include "ui/WindowInputBlock.h"
#include "ui/skin/WindowPointer.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>

#include <system_error>
#include <thread>

namespace
{

// At most this many skipped names are kept. A fourth skip only raises the count, and the closing
// note then ends with an ellipsis line.
constexpr int SkippedNamesShown = 3;
// The run's first step: where a run that could not start failed.
constexpr int RunStartStep = 100;

} // namespace

// Marked for translation only; reportFailure looks it up at use time in the "StartRemovingCommand"
// context.
const QString StartRemovingCommand::SilenceText
    = QStringLiteral(QT_TRANSLATE_NOOP("StartRemovingCommand", "Do not show further errors of this run"));

StartRemovingCommand::StartRemovingCommand(
    PlatformUi& ui, WindowPointer& pointer, const FileListView& list, RemovalOptions options)
    : m_ui(ui)
    , m_pointer(pointer)
    , m_list(list)
    , m_options(std::move(options))
    , m_report(ui, ErrorReport::BatchRunHandler)
{
    // The report asks for the output path only when it needs it. reportFailure sets m_outputPath
    // on this thread just before each failure box, so the path belongs to that failure.
    m_report.setOutfileSource([this] { return m_outputPath; });
}

StartRemovingCommand::~StartRemovingCommand()
{
    // Gives back a wait cursor still held when the command ends, so Qt's override-cursor stack
    // stays balanced.
    releaseWaitCursor();
}

QString StartRemovingCommand::emptyResultsFolderMessage()
{
    return QCoreApplication::translate("StartRemovingCommand",
        "Choose the folder the results are saved to: \"Save Results To This Folder\" is empty.");
}

// Example: stoppedMessage(3, 10) gives "Stopped. 3 of 10 files were processed."
QString StartRemovingCommand::stoppedMessage(qsizetype processed, qsizetype count)
{
    return QCoreApplication::translate("StartRemovingCommand", "Stopped. %1 of %2 files were processed.")
        .arg(processed)
        .arg(count);
}

QString StartRemovingCommand::failedMessage(qsizetype failed, qsizetype count)
{
    return QCoreApplication::translate("StartRemovingCommand", "Done. %1 of %2 files could not be processed.")
        .arg(failed)
        .arg(count);
}

QString StartRemovingCommand::skippedMessage(qsizetype skipped, const QStringList& first)
{
    QString text = QCoreApplication::translate("StartRemovingCommand",
        "%1 files were skipped: this run had already written a file of the same "
        "name to the results folder.\n%2")
                       .arg(skipped)
                       .arg(first.join(QLatin1Char('\n')));
    // Example: 5 skips with 3 names kept list the three names and then an ellipsis line; 2 skips
    // with 2 names add no ellipsis.
    if (skipped > first.size())
        text += QStringLiteral("\n…");
    return text;
}

// BatchRun works on a worker thread while this thread keeps an event loop turning, so the window
// repaints and hears Stop and closing. The worker calls back into this object, and every call that
// touches the window is carried to this thread by onUiThread.
BatchRunSummary StartRemovingCommand::run()
{
    // A copy of the entries (shared, so nothing is copied unless the list
    // changes): the run keeps the list it started with whatever happens.
    const QStringList paths = m_list.items();
    // An empty folder would put every result into the root folder.
    if (!m_options.x.isEmpty() && !m_options.y.isEmpty() && !paths.isEmpty()
        && m_options.resultsFolder.isEmpty()) {
        // The check applies only when X, Y and the list are all filled. Otherwise an empty results
        // folder does not stop the run here.
        m_ui.messageBox(emptyResultsFolderMessage());
        BatchRunSummary refused;
        refused.refused = true;
        return refused;
    }
    const WindowInputBlock block(*m_list.window());
    BatchRunSummary summary;
    // The worker stores this after writing summary. The waiting loop below reads summary only once
    // this is true and the worker has been joined.
    std::atomic<bool> finished { false };
    QEventLoop loop;
    QTimer ticker;
    // m_uiThread is the context object, so showProgress runs on this thread every TickMs while the
    // loop turns.
    QObject::connect(&ticker, &QTimer::timeout, &m_uiThread, [this] { showProgress(); });
    ticker.start(ProgressPace::TickMs);
    // Starts the DelayMs wait before any progress window may appear.
    m_clock.start();
    std::thread worker;
    try {
        worker = std::thread([&] {
            BatchRun::Config config;
            config.stopRequests = &m_stopRequests;
            summary = BatchRun(*this, config).run(m_options, paths);
            finished.store(true);
            // The quit is queued because the loop belongs to this thread. The flag is stored
            // first, so the waiting side sees the run as finished once the loop returns.
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
    } catch (const std::system_error& error) {
        // Only the construction of std::thread can throw here; its error text becomes the reason
        // for the failed first step.
        return notStarted(QString::fromLocal8Bit(error.what()), paths.size());
    }
    // The loop also ends early when the program is told to quit; the run's
    // calls to this thread are still answered until it has ended.
    while (!finished.load()) {
        loop.exec();
        if (!finished.load()) {
            // Once the application is quitting, exec returns at once, so events are pumped by hand
            // here. The 5 ms sleep keeps this wait from spinning the processor.
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            QThread::msleep(5);
        }
    }
    // Joined before summary is read and before the progress window goes.
    worker.join();
    // The progress window is destroyed here, on the thread where showProgress made it.
    m_progress.reset();
    // Only the run knows whether it gave up the file in hand, which then
    // does not count as processed.
    if (summary.stopped) {
        // Example: with 10 files, a stop while the 4th was taken and then abandoned gives taken 4
        // and processed 3, so the box says "3 of 10".
        const int processed = summary.taken - (summary.abandoned ? 1 : 0);
        showBox([&] { m_ui.messageBox(stoppedMessage(processed, summary.files)); });
    }
    return summary;
}

BatchRunSummary StartRemovingCommand::notStarted(const QString& why, qsizetype files)
{
    // No thread for the run (a limit on tasks): reported as its failed step,
    // with nothing done. Run on this thread instead, it would leave the window
    // unpainted and deaf to Stop and to closing for as long as it lasted.
    showBox([&] { m_report.reportFailure({ RunStartStep, why }); });
    // files counts the whole list, and failures 1 stands for the run itself, not for any one file.
    BatchRunSummary summary;
    summary.files = int(files);
    summary.failures = 1;
    return summary;
}

void StartRemovingCommand::requestClose()
{
    // Set before the stop, so showBox skips every box the run still asks for and showProgress
    // stops updating.
    m_closing = true;
    requestStop();
    // The progress window is hidden rather than destroyed; run destroys it after the worker has
    // ended.
    if (m_progress)
        m_progress->hide();
}

void StartRemovingCommand::onUiThread(const std::function<void()>& call)
{
    // On this thread the call runs directly. From the worker it blocks until this thread has run
    // it, which is why run keeps pumping events until the worker ends, and why the callers' [&]
    // captures stay valid.
    if (QThread::currentThread() == m_uiThread.thread())
        call();
    else
        QMetaObject::invokeMethod(&m_uiThread, call, Qt::BlockingQueuedConnection);
}

void StartRemovingCommand::showProgress()
{
    // There is no update while a box is open, while closing, or within the first DelayMs, so a
    // short run never shows the window.
    if (m_boxOpen || m_closing || m_clock.elapsed() < ProgressPace::DelayMs)
        return;
    qsizetype index = -1;
    qsizetype count = 0;
    QString path;
    {
        // The worker writes these under the same mutex in fileStarted; copying them out keeps the
        // lock short.
        const std::lock_guard<std::mutex> lock(m_progressMutex);
        index = m_progressIndex;
        count = m_progressCount;
        path = m_progressPath;
    }
    // The index stays -1 until the first file has started.
    if (index < 0)
        return;
    if (!m_progress) {
        m_progress = std::make_unique<ProgressWindow>(m_list.window(),
            QCoreApplication::translate("StartRemovingCommand", "Removing…"), [this] { requestStop(); });
        // The progress window takes over from the wait cursor; holdWaitCursor refuses to take it
        // back while the window is visible.
        releaseWaitCursor();
    }
    // Example: index 0 with count 12 shows "1 of 12 files".
    m_progress->update(int(index), int(count),
        QCoreApplication::translate("StartRemovingCommand", "%1 of %2 files").arg(index + 1).arg(count),
        path);
}

QString StartRemovingCommand::closingMessage(const QString& engineText) const
{
    QString text = engineText;
    // Example: 2 failed files and 1 skip among 10 files give "Done. 2 of 10 files could not be
    // processed." followed by the skip note. Skips alone turn the engine's text into a plain
    // "Done.".
    if (!m_failedFiles.isEmpty())
        text = failedMessage(m_failedFiles.size(), m_count);
    else if (m_skipped > 0)
        text = QCoreApplication::translate("StartRemovingCommand", "Done.");
    if (m_skipped > 0)
        text += QStringLiteral("\n\n") + skippedMessage(m_skipped, m_firstSkipped);
    return text;
}

void StartRemovingCommand::showMessage(BatchMessage kind, const QString& text)
{
    // The closing text is built on the calling thread before the hop. A Done box also hides the
    // progress window first.
    const QString shown = kind == BatchMessage::Done ? closingMessage(text) : text;
    onUiThread([&] {
        if (kind == BatchMessage::Done && m_progress)
            m_progress->hide();
        showBox([&] { m_ui.messageBox(shown); });
    });
}

void StartRemovingCommand::reportFailure(const StepFailure& failure, const QString& outputPath)
{
    // Not a fault of the program but the run keeping a result it wrote:
    // counted here and named once at the end.
    if (failure.kind == FailureKind::TargetTaken) {
        // Skips are counted outside the failure reports, so they never bring on the offer to
        // silence errors.
        ++m_skipped;
        if (m_firstSkipped.size() < SkippedNamesShown)
            m_firstSkipped << m_currentPath;
        return;
    }
    // m_failedFiles is a set of indexes, so several failed steps of one file count once in the
    // closing message. It is filled even after silencing.
    m_failedFiles.insert(m_current);
    if (m_silenced)
        return;
    // The third report and every later one offer to silence the rest of the run's errors.
    const bool offerSilence = ++m_reports >= 3;
    onUiThread([&] {
        // Set on this thread just before the box, so the report's outfile source returns this
        // failure's path.
        m_outputPath = outputPath;
        showBox([&] {
            if (offerSilence)
                m_silenced = m_report.reportFailureOfferingSilence(
                    failure, QCoreApplication::translate("StartRemovingCommand", SilenceText.toUtf8()));
            else
                m_report.reportFailure(failure);
        });
    });
}

void StartRemovingCommand::setBusy(bool busy)
{
    onUiThread([&] {
        // The window's own pointer shape changes too; the hover handlers do not replace the busy
        // pointer while it is on.
        m_pointer.setValue(busy ? WindowPointer::Hourglass : WindowPointer::Default);
        if (busy)
            holdWaitCursor();
        else
            releaseWaitCursor();
    });
}

void StartRemovingCommand::fileStarted(qsizetype index, qsizetype count, const QString& path)
{
    // Runs on the worker. m_count and the current file are plain fields read by the worker's own
    // later reports, while the progress copy goes under the mutex for the ticker.
    m_count = count;
    fileResumed(index, path);
    const std::lock_guard<std::mutex> lock(m_progressMutex);
    m_progressIndex = index;
    m_progressCount = count;
    m_progressPath = path;
}

// Only the current index and path change here; the progress window keeps the last values
// fileStarted gave it.
void StartRemovingCommand::fileResumed(qsizetype index, const QString& path)
{
    m_current = index;
    m_currentPath = path;
}

template <class Show> void StartRemovingCommand::showBox(Show&& show)
{
    // Every box of the run passes through here. None is shown once closing, the wait cursor is
    // lifted while the box is open, and m_boxOpen pauses progress updates.
    if (m_closing)
        return;
    const bool held = m_waitCursorHeld;
    releaseWaitCursor();
    m_boxOpen = true;
    show();
    m_boxOpen = false;
    // The wait cursor comes back only if it was held before the box opened.
    if (held)
        holdWaitCursor();
}

void StartRemovingCommand::holdWaitCursor()
{
    // Never held twice, and not while the progress window is visible, so each hold matches exactly
    // one restore.
    if (m_waitCursorHeld || (m_progress && m_progress->isVisible()))
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_waitCursorHeld = true;
}

void StartRemovingCommand::releaseWaitCursor()
{
    // Does nothing when not held, so the destructor, setBusy and showBox can all call it without
    // unbalancing Qt's cursor stack.
    if (!m_waitCursorHeld)
        return;
    QGuiApplication::restoreOverrideCursor();
    m_waitCursorHeld = false;
}
