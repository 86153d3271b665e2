// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DropCommand.h"

#include "app/WindowWalkYield.h"
#include "filelist/FolderScan.h"
#include "ui/FileListView.h"

DropCommand::DropCommand(QWidget& window, FileListView& list)
    : m_window(window)
    , m_list(list)
{
}

// Each dropped path is scanned in turn with the shared yield; once a walk reports it was stopped,
// the remaining dropped paths are skipped.
void DropCommand::run(const QStringList& paths)
{
    WindowWalkYield yield(m_window);
    // Each batch of entries a scan hands back reaches the list in one call.
    const auto append = [&](const QStringList& entries) { m_list.addItems(entries); };
    for (const QString& path : paths) {
        if (FolderScan::droppedItem(
                path, [&] { return yield(); }, append)
                .stopped)
            return;
    }
}
