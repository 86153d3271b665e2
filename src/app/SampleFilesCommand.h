// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class FileListView;
class PlatformUi;
class QLineEdit;

// "Load Sample/Example Files": lists the example files beside the program,
// offers to show their folder, and fills in the start and end strings that
// suit them.
class SampleFilesCommand
{
public:
    static const QString Question;

    // programFolder: the folder that holds "Samples/".
    SampleFilesCommand(PlatformUi& ui, FileListView& list, QLineEdit& startString, QLineEdit& endString,
        QString programFolder);

    void run();

private:
    PlatformUi& m_ui;
    FileListView& m_list;
    QLineEdit& m_startString;
    QLineEdit& m_endString;
    QString m_programFolder;
};
