#include "SampleFilesCommand.h"

#include "ErrorReport.h"
#include "FileListView.h"
#include "FolderScan.h"
#include "FolderScanCommand.h"
#include "Form1.h"
#include "PlatformUi.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QUrl>

const QString SampleFilesCommand::Question = QStringLiteral(
    "Would you like this software to open the folder where these sample files are stored (so that "
    "you can view them before working with them)?");

SampleFilesCommand::SampleFilesCommand(Form1& form, QString programFolder)
    : m_form(form)
    , m_programFolder(std::move(programFolder))
{
}

QString SampleFilesCommand::defaultProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}

void SampleFilesCommand::PushButton3_Click()
{
    PlatformUi& ui = m_form.platformUi();
    ErrorReport report(ui, QStringLiteral("PushButton3_Click"));
    GuardedCommand command(report);
    ScanResult samples;
    command.run(100, [&] {
        samples = FolderScan::sampleFiles(m_programFolder);
        if (!samples.failures.isEmpty())
            throw CommandError(FolderScanCommand::failureDescription(samples.failures));
    });
    // 102 takes each name in turn; 104 appends them all at once.
    command.run(104, [&] { m_form.ListView1->addItems(samples.paths); });
    int answer = PlatformUi::No;
    command.run(106, [&] { answer = ui.messageBox(Question, PlatformUi::YesNo); });
    // Whether the desktop could open the folder is not looked at: the samples are listed either way.
    command.run(108, [&] {
        if (answer == PlatformUi::Yes)
            ui.openUrl(
                QUrl::fromLocalFile(FolderScan::entryPath(m_programFolder, QStringLiteral("Samples/"))));
    });
    command.run(110, [&] { m_form.Text1->setText(QStringLiteral("<removeme>")); });
    command.run(112, [&] { m_form.Text2->setText(QStringLiteral("</removeme>")); });
}
