// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ErrorReport.h"
#include "engine/BatchRun.h"
#include "engine/BatchRunHost.h"

#include <QString>

class FileListView;
class Form1Ui;
class PlatformUi;
class WindowPointer;

// "Start Removing": runs the batch over the window's inputs and file list.
// Its messages are modal boxes, its failures the common error report naming
// the output file, and the window shows the busy pointer while files are
// processed. The run holds the user-interface thread to its end, and its only
// waits are modal boxes, so nothing in the window changes under it.
class StartRemovingCommand : public BatchRunHost
{
public:
    // options: the window's inputs (inputsOf); the list is read when the run starts.
    StartRemovingCommand(
        PlatformUi& ui, WindowPointer& pointer, const FileListView& list, RemovalOptions options);
    ~StartRemovingCommand() override;
    StartRemovingCommand(const StartRemovingCommand&) = delete;
    StartRemovingCommand& operator=(const StartRemovingCommand&) = delete;

    BatchRunSummary run();

    // X, Y, replacement, the two options and the results folder as the window holds them.
    static RemovalOptions inputsOf(const Form1Ui& form);

    void showMessage(BatchMessage kind, const QString& text) override;
    void reportFailure(const StepFailure& failure, const QString& outputPath) override;
    void setBusy(bool busy) override;

private:
    // The application-wide wait cursor covers the controls that have a pointer
    // of their own (the text boxes); it is lifted while a box waits for its
    // answer, so the box itself shows the arrow.
    void holdWaitCursor();
    void releaseWaitCursor();
    template <class Show> void showBox(Show&& show);

    PlatformUi& m_ui;
    WindowPointer& m_pointer;
    const FileListView& m_list;
    RemovalOptions m_options;
    ErrorReport m_report;
    QString m_outputPath;
    bool m_waitCursorHeld = false;
};
