#include "FolderScanCommand.h"

#include "ErrorReport.h"
#include "FileListView.h"
#include "FolderScan.h"
#include "Form1.h"
#include "PlatformUi.h"
#include "SettingsStore.h"
#include "WindowWalkYield.h"

#include <QPointer>

const QString FolderScanCommand::Prompt
    = QStringLiteral("Enter file extension to load:\r\r"
                     "(* for all files, txt for all txt files, doc for all "
                     "doc files, etc.)");
const QString FolderScanCommand::FolderTitle = QStringLiteral("Please select folder:");

FolderScanCommand::FolderScanCommand(Form1& form)
    : m_form(form)
{
}

QString FolderScanCommand::failureDescription(const QList<WalkFailure>& failures)
{
    if (failures.isEmpty())
        return {};
    const WalkFailure& first = failures.first();
    QString text = QStringLiteral("%1: %2").arg(first.description, first.folder);
    if (failures.size() == 2)
        text += QStringLiteral(" (and 1 more folder could not be read)");
    else if (failures.size() > 2)
        text += QStringLiteral(" (and %1 more folders could not be read)").arg(failures.size() - 1);
    return text;
}

void FolderScanCommand::PushButton5_Click()
{
    PlatformUi& ui = m_form.platformUi();
    ErrorReport report(ui, QStringLiteral("PushButton5_Click"));
    GuardedCommand command(report);
    // Events run during the walk; the window may close, and is then not touched again.
    const QPointer<Form1> form(&m_form);

    QString answer;
    command.run(
        100, [&] { answer = ui.inputBox(Prompt, QStringLiteral("Vellumine"), QStringLiteral("txt")); });
    if (command.check(102, [&] { return answer.isEmpty(); }))
        return;
    command.run(104, [&] { m_form.settings().write(QStringLiteral("Extension"), answer); });
    QString folder;
    command.run(106, [&] { folder = ui.chooseFolder(&m_form, FolderTitle); });
    if (command.check(108, [&] { return folder.isEmpty(); }))
        return;
    command.run(110, [&] { m_form.setMousePointer(Form1::Hourglass); });
    QString seed;
    command.run(112, [&] { seed = FolderScan::seedFolder(folder); });
    // 114 gathers the folders and 116-130 list and append each folder's files;
    // the walk does both in one pass, so the first files show while it goes on.
    try {
        command.run(114, [&] {
            if (seed.isEmpty())
                return;
            WindowWalkYield yield(m_form);
            const ScanResult result = FolderScan::addAllFilesInFolder(
                seed, answer, [&] { yield(); },
                [&](const QStringList& paths) {
                    if (form)
                        form->ListView1->addItems(paths);
                });
            if (!result.failures.isEmpty())
                throw CommandError(failureDescription(result.failures));
        });
    } catch (const WalkStopped&) {
    }
    if (form)
        command.run(132, [&] { form->setMousePointer(Form1::Arrow); });
}
