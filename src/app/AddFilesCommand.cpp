// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AddFilesCommand.h"

#include <QCoreApplication>

#include "app/ErrorReport.h"
#include "platform/LinuxPath.h"
#include "ui/FileListView.h"
#include "ui/PlatformUi.h"

const QString AddFilesCommand::DialogTitle = QStringLiteral(
    QT_TRANSLATE_NOOP("AddFilesCommand", "Add File(s) - Hold Ctrl to select multiple files"));
const QString AddFilesCommand::Filter = QStringLiteral(QT_TRANSLATE_NOOP("AddFilesCommand", "All Files (*)"));

AddFilesCommand::AddFilesCommand(PlatformUi& ui, QWidget* owner, FileListView& list)
    : m_ui(ui)
    , m_owner(owner)
    , m_list(list)
{
}

// Steps 100 to 134; the dialog hands back one full path per picked file, so
// the several-files branch has no folder part to join.
void AddFilesCommand::run()
{
    ErrorReport report(m_ui, QStringLiteral("PushButton1_Click"));
    GuardedCommand cmd(report);

    QStringList picked;
    QString title;
    QString filter;
    cmd.run(100, [&] { picked.clear(); });
    cmd.run(104, [&] { title = QCoreApplication::translate("AddFilesCommand", DialogTitle.toUtf8()); });
    cmd.run(106, [&] { filter = QCoreApplication::translate("AddFilesCommand", Filter.toUtf8()); });
    cmd.run(108, [&] { picked = m_ui.openFiles(m_owner, title, filter); });
    if (cmd.check(110, [&] { return picked.isEmpty(); }))
        return;

    QStringList parts;
    cmd.run(112, [&] { parts = picked; });
    if (cmd.branch(114, [&] { return parts.size() == 1; })) {
        QString path;
        cmd.run(116, [&] { path = parts.value(0); });
        cmd.run(118, [&] { m_list.addItem(path); });
        return;
    }
    if (cmd.branch(120, [&] { return parts.size() > 1; })) {
        // Collected first and appended in one go: a choice of thousands of
        // files costs the list one update.
        QStringList entries;
        entries.reserve(parts.size());
        for (const QString& part : std::as_const(parts)) {
            QString path;
            cmd.run(128, [&] { path = part; });
            cmd.run(130, [&] { path = LinuxPath::withoutDoubledRoot(path); });
            cmd.run(132, [&] { entries.append(path); });
        }
        cmd.run(132, [&] { m_list.addItems(entries); });
    }
}
