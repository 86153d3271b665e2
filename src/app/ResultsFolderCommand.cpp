// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ResultsFolderCommand.h"

#include "app/ErrorReport.h"
#include "ui/PlatformUi.h"

#include <QLineEdit>

ResultsFolderCommand::ResultsFolderCommand(PlatformUi& ui, QWidget* owner, QLineEdit& resultsFolder)
    : m_ui(ui)
    , m_owner(owner)
    , m_resultsFolder(resultsFolder)
{
}

void ResultsFolderCommand::run()
{
    ErrorReport report(m_ui, QStringLiteral("PushButton4_Click"));
    GuardedCommand command(report);
    QString folder;
    command.run(100, [&] { folder = m_ui.chooseFolder(m_owner, PlatformUi::FolderTitle); });
    // An empty folder name returns here before any setText, so the results folder box keeps its
    // old text.
    if (command.check(102, [&] { return folder.isEmpty(); }))
        return;
    // The slash is appended only when missing: "/data/out" becomes "/data/out/", and "/data/out/"
    // is kept as it is. Either setText raises the box's change handler, which stores the value.
    if (command.branch(104, [&] { return !folder.endsWith(QLatin1Char('/')); }))
        command.run(106, [&] { m_resultsFolder.setText(folder + QLatin1Char('/')); });
    else
        command.run(108, [&] { m_resultsFolder.setText(folder); });
}
