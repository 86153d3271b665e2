#pragma once

#include <QString>

class Form1;

// "Load Sample/Example Files": lists the example files beside the program,
// offers to show their folder, and fills in the start and end strings that
// suit them.
class SampleFilesCommand
{
public:
    static const QString Question;

    // programFolder: the folder holding the program; tests pass their own.
    explicit SampleFilesCommand(Form1& form, QString programFolder = defaultProgramFolder());

    void PushButton3_Click();

    static QString defaultProgramFolder();

private:
    Form1& m_form;
    QString m_programFolder;
};
