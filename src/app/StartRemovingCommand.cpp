// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StartRemovingCommand.h"

#include "ui/CheckBoxValue.h"
#include "ui/FileListView.h"
#include "ui/Form1Ui.h"
#include "ui/PlatformUi.h"
#include "ui/skin/WindowPointer.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>

StartRemovingCommand::StartRemovingCommand(
    PlatformUi& ui, WindowPointer& pointer, const FileListView& list, RemovalOptions options)
    : m_ui(ui)
    , m_pointer(pointer)
    , m_list(list)
    , m_options(std::move(options))
    , m_report(ui, ErrorReport::BatchRunHandler)
{
    m_report.setOutfileSource([this] { return m_outputPath; });
}

StartRemovingCommand::~StartRemovingCommand()
{
    releaseWaitCursor();
}

RemovalOptions StartRemovingCommand::inputsOf(const Form1Ui& form)
{
    RemovalOptions options;
    options.x = form.Text1->text();
    options.y = form.Text2->text();
    options.replacement = form.Text5->text();
    options.delimiterMode = CheckBoxValue::of(*form.Check10);
    options.lineBreakFlag = CheckBoxValue::of(*form.Check2);
    options.resultsFolder = form.Text3->text();
    return options;
}

BatchRunSummary StartRemovingCommand::run()
{
    // A copy of the entries (shared, so nothing is copied unless the list
    // changes): the run keeps the list it started with whatever happens.
    const QStringList paths = m_list.items();
    BatchRun batch(*this);
    return batch.run(m_options, paths);
}

void StartRemovingCommand::showMessage(BatchMessage kind, const QString& text)
{
    Q_UNUSED(kind);
    showBox([&] { m_ui.messageBox(text); });
}

void StartRemovingCommand::reportFailure(const StepFailure& failure, const QString& outputPath)
{
    m_outputPath = outputPath;
    showBox([&] { m_report.reportFailure(failure); });
}

void StartRemovingCommand::setBusy(bool busy)
{
    m_pointer.setValue(busy ? WindowPointer::Hourglass : WindowPointer::Default);
    if (busy)
        holdWaitCursor();
    else
        releaseWaitCursor();
}

template <class Show> void StartRemovingCommand::showBox(Show&& show)
{
    const bool held = m_waitCursorHeld;
    releaseWaitCursor();
    show();
    if (held)
        holdWaitCursor();
}

void StartRemovingCommand::holdWaitCursor()
{
    if (m_waitCursorHeld)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_waitCursorHeld = true;
}

void StartRemovingCommand::releaseWaitCursor()
{
    if (!m_waitCursorHeld)
        return;
    QGuiApplication::restoreOverrideCursor();
    m_waitCursorHeld = false;
}
