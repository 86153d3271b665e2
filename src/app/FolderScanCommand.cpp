// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FolderScanCommand.h"

#include <QCoreApplication>

#include "app/ErrorReport.h"
#include "app/ProgressPace.h"
#include "app/WindowWalkYield.h"
#include "filelist/FolderScan.h"
#include "settings/SettingsStore.h"
#include "ui/FileListView.h"
#include "ui/PlatformUi.h"
#include "ui/ProgressWindow.h"
#include "ui/skin/WindowPointer.h"

#include <QElapsedTimer>
#include <QPointer>

#include <memory>

const QString FolderScanCommand::Prompt = QStringLiteral(QT_TRANSLATE_NOOP("FolderScanCommand",
    "Enter file extension to load:\r\r"
    "(* for all files, txt for all txt files, doc for all "
    "doc files, etc.)"));

FolderScanCommand::FolderScanCommand(
    PlatformUi& ui, SettingsStore& settings, QWidget& window, WindowPointer& pointer, FileListView& list)
    : m_ui(ui)
    , m_settings(settings)
    , m_window(window)
    , m_pointer(pointer)
    , m_list(list)
{
}

void FolderScanCommand::run()
{
    ErrorReport report(m_ui, QStringLiteral("PushButton5_Click"));
    GuardedCommand command(report);
    // Events run during the walk; the window may be destroyed, and is then not touched again.
    const QPointer<QWidget> window(&m_window);

    QString answer;
    command.run(100, [&] {
        answer = m_ui.inputBox(QCoreApplication::translate("FolderScanCommand", Prompt.toUtf8()),
            PlatformUi::ApplicationTitle, QStringLiteral("txt"));
    });
    if (command.check(102, [&] { return answer.isEmpty(); }))
        return;
    command.run(104, [&] { m_settings.write(QStringLiteral("Extension"), answer); });
    QString folder;
    command.run(106, [&] { folder = m_ui.chooseFolder(&m_window, PlatformUi::FolderTitle); });
    if (command.check(108, [&] { return folder.isEmpty(); }))
        return;
    command.run(110, [&] { m_pointer.setValue(WindowPointer::Hourglass); });
    QString seed;
    command.run(112, [&] { seed = FolderScan::seedFolder(folder); });
    // 114 gathers the folders and 116-130 list and append each folder's files;
    // the walk does both in one pass, so the first files show while it goes on.
    // A walk stopped by the window's closing appends nothing more and reports nothing.
    command.run(114, [&] {
        if (seed.isEmpty())
            return;
        const ScanResult result = walk(seed, answer);
        if (!result.stopped && !result.failures.isEmpty())
            throw CommandError(FolderScan::failureDescription(result.failures));
    });
    if (window)
        command.run(132, [&] { m_pointer.setValue(WindowPointer::Default); });
}

// The walk, with a progress window ("N files found", the folder last read)
// once it has lasted a second; its Stop ends the walk as closing the window
// does, keeping the files found so far.
ScanResult FolderScanCommand::walk(const QString& seed, const QString& answer)
{
    WindowWalkYield yield(m_window);
    bool stopped = false; // outlives the window whose Stop sets it
    std::unique_ptr<ProgressWindow> progress;
    qsizetype found = 0;
    QString folder = seed;
    QElapsedTimer clock;
    clock.start();
    qint64 shown = -ProgressPace::TickMs;
    const auto goOn = [&] {
        if (!yield() || stopped)
            return false;
        if (clock.elapsed() < ProgressPace::DelayMs || clock.elapsed() - shown < ProgressPace::TickMs)
            return true;
        if (!progress)
            progress = std::make_unique<ProgressWindow>(&m_window,
                QCoreApplication::translate("FolderScanCommand", "Adding files…"), [&] { stopped = true; });
        shown = clock.elapsed();
        progress->update(
            0, 0, QCoreApplication::translate("FolderScanCommand", "%1 files found").arg(found), folder);
        return true;
    };
    return FolderScan::addAllFilesInFolder(seed, answer, goOn, [&](const QStringList& paths) {
        m_list.addItems(paths);
        found += paths.size();
        if (!paths.isEmpty())
            folder = paths.last().left(paths.last().lastIndexOf(QLatin1Char('/')) + 1);
    });
}
