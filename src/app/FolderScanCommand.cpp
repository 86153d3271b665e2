// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FolderScanCommand.h"

#include "app/ErrorReport.h"
#include "app/WindowWalkYield.h"
#include "filelist/FolderScan.h"
#include "settings/SettingsStore.h"
#include "ui/FileListView.h"
#include "ui/PlatformUi.h"
#include "ui/skin/WindowPointer.h"

#include <QPointer>

const QString FolderScanCommand::Prompt
    = QStringLiteral("Enter file extension to load:\r\r"
                     "(* for all files, txt for all txt files, doc for all "
                     "doc files, etc.)");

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
    command.run(
        100, [&] { answer = m_ui.inputBox(Prompt, QStringLiteral("Vellumine"), QStringLiteral("txt")); });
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
        WindowWalkYield yield(m_window);
        const ScanResult result = FolderScan::addAllFilesInFolder(
            seed, answer, [&] { return yield(); }, [&](const QStringList& paths) { m_list.addItems(paths); });
        if (!result.stopped && !result.failures.isEmpty())
            throw CommandError(FolderScan::failureDescription(result.failures));
    });
    if (window)
        command.run(132, [&] { m_pointer.setValue(WindowPointer::Default); });
}
