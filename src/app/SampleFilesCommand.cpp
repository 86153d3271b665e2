// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SampleFilesCommand.h"

#include <QCoreApplication>

#include "app/ErrorReport.h"
#include "filelist/FolderScan.h"
#include "ui/FileListView.h"
#include "ui/PlatformUi.h"

#include <QLineEdit>
#include <QUrl>

// The text is only marked for translation here; run looks it up by its UTF-8 form in the
// "SampleFilesCommand" context each time it asks.
const QString SampleFilesCommand::Question = QStringLiteral(QT_TRANSLATE_NOOP("SampleFilesCommand",
    "Would you like this software to open the folder where these sample files are stored (so that "
    "you can view them before working with them)?"));

SampleFilesCommand::SampleFilesCommand(
    PlatformUi& ui, FileListView& list, QLineEdit& startString, QLineEdit& endString, QString programFolder)
    : m_ui(ui)
    , m_list(list)
    , m_startString(startString)
    , m_endString(endString)
    , m_programFolder(std::move(programFolder))
{
}

void SampleFilesCommand::run()
{
    ErrorReport report(m_ui, QStringLiteral("PushButton3_Click"));
    GuardedCommand command(report);
    ScanResult samples;
    // A scan that records any failure is turned into a thrown CommandError carrying FolderScan's
    // description of all the failures.
    command.run(100, [&] {
        samples = FolderScan::sampleFiles(m_programFolder);
        if (!samples.failures.isEmpty())
            throw CommandError(FolderScan::failureDescription(samples.failures));
    });
    // 102 takes each name in turn; 104 appends them all at once.
    command.run(104, [&] { m_list.addItems(samples.paths); });
    // No is the starting value, so if step 106 never sets an answer, step 108 does not open the
    // folder.
    PlatformUi::Answer answer = PlatformUi::Answer::No;
    command.run(106, [&] {
        answer = m_ui.messageBox(
            QCoreApplication::translate("SampleFilesCommand", Question.toUtf8()), PlatformUi::Buttons::YesNo);
    });
    // Whether the desktop could open the folder is not looked at: the samples are listed either way.
    command.run(108, [&] {
        // The folder opened is the program folder's "Samples/" entry, turned into a local file URL
        // for the desktop.
        if (answer == PlatformUi::Answer::Yes)
            m_ui.openUrl(
                QUrl::fromLocalFile(FolderScan::entryPath(m_programFolder, QStringLiteral("Samples/"))));
    });
    // The start and end strings match the markers the sample files use. Both line edits are Text1
    // and Text2 of the window, whose change handlers store the new text at once.
    command.run(110, [&] { m_startString.setText(QStringLiteral("<removeme>")); });
    command.run(112, [&] { m_endString.setText(QStringLiteral("</removeme>")); });
}
