#include "ResultsFolderCommand.h"

#include "ErrorReport.h"
#include "FolderScanCommand.h"
#include "Form1.h"
#include "PlatformUi.h"

#include <QLineEdit>

ResultsFolderCommand::ResultsFolderCommand(Form1& form)
    : m_form(form)
{
}

void ResultsFolderCommand::PushButton4_Click()
{
    ErrorReport report(m_form.platformUi(), QStringLiteral("PushButton4_Click"));
    GuardedCommand command(report);
    QString folder;
    command.run(
        100, [&] { folder = m_form.platformUi().chooseFolder(&m_form, FolderScanCommand::FolderTitle); });
    if (command.check(102, [&] { return folder.isEmpty(); }))
        return;
    if (command.branch(104, [&] { return !folder.endsWith(QLatin1Char('/')); }))
        command.run(106, [&] { m_form.Text3->setText(folder + QLatin1Char('/')); });
    else
        command.run(108, [&] { m_form.Text3->setText(folder); });
}
