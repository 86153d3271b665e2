// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ErrorReport.h"
#include "engine/BatchRunHost.h"
#include "engine/BatchRunSummary.h"
#include "engine/RemovalOptions.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class FileListView;
class PlatformUi;
class ProgressWindow;
class WindowPointer;

// "Start Removing": runs the batch over the window's inputs and file list on a
// thread of its own, while the window keeps painting but takes no input, as
// under a modal box. Its messages are modal boxes shown in the run's order
// (the run waits for each), its failures the common error report naming the
// output file, and the window shows the busy pointer while files are
// processed. A run lasting more than a second shows its progress with "Stop".
class StartRemovingCommand : public BatchRunHost
{
public:
    // options: the window's inputs; the list is read when the run starts.
    StartRemovingCommand(
        PlatformUi& ui, WindowPointer& pointer, const FileListView& list, RemovalOptions options);
    ~StartRemovingCommand() override;
    StartRemovingCommand(const StartRemovingCommand&) = delete;
    StartRemovingCommand& operator=(const StartRemovingCommand&) = delete;

    // Returns when the run has ended; events keep being dispatched meanwhile.
    BatchRunSummary run();
    // Ends the run after the file in hand ("Stop"), or gives that file up if
    // it would take more than about a second longer or was asked to stop
    // before; from any thread.
    void requestStop() { m_stopRequests.fetch_add(1, std::memory_order_relaxed); }
    // The window is closing: the run stops as for "Stop" and shows nothing more.
    void requestClose();

    static QString emptyResultsFolderMessage();
    static QString stoppedMessage(qsizetype processed, qsizetype count);
    static QString failedMessage(qsizetype failed, qsizetype count);
    // How many files were skipped because a result of that name was written
    // already, naming the first few (`first`).
    static QString skippedMessage(qsizetype skipped, const QStringList& first);
    static const QString SilenceText;

    // Called on the run's thread.
    void showMessage(BatchMessage kind, const QString& text) override;
    void reportFailure(const StepFailure& failure, const QString& outputPath) override;
    void setBusy(bool busy) override;
    void fileStarted(qsizetype index, qsizetype count, const QString& path) override;
    void fileResumed(qsizetype index, const QString& path) override;

private:
    // What a run that could not start reports and returns.
    BatchRunSummary notStarted(const QString& why, qsizetype files);
    // Runs `call` on the user-interface thread and waits for it.
    void onUiThread(const std::function<void()>& call);
    void showProgress();
    QString closingMessage(const QString& engineText) const;
    // The application-wide wait cursor covers the controls that have a pointer
    // of their own (the text boxes); it is lifted while a box or the progress
    // window waits for an answer, so they show the arrow.
    void holdWaitCursor();
    void releaseWaitCursor();
    template <class Show> void showBox(Show&& show);

    PlatformUi& m_ui;
    WindowPointer& m_pointer;
    const FileListView& m_list;
    RemovalOptions m_options;
    ErrorReport m_report;
    QObject m_uiThread; // lives on the user-interface thread
    std::atomic<int> m_stopRequests { 0 };

    // User-interface thread only.
    QString m_outputPath;
    bool m_waitCursorHeld = false;
    bool m_closing = false;
    bool m_boxOpen = false;
    QElapsedTimer m_clock;
    std::unique_ptr<ProgressWindow> m_progress;

    // The file in hand, for the progress window.
    mutable std::mutex m_progressMutex;
    qsizetype m_progressIndex = -1;
    qsizetype m_progressCount = 0;
    QString m_progressPath;

    // The run's thread only (or the user-interface thread while the run waits for it).
    qsizetype m_count = 0;
    qsizetype m_current = -1;
    QString m_currentPath;
    int m_reports = 0;
    bool m_silenced = false;
    QSet<qsizetype> m_failedFiles;
    qsizetype m_skipped = 0;
    QStringList m_firstSkipped;
};
