#pragma once

#include "FolderWalk.h"

#include <QList>
#include <QString>

class Form1;

// "Add All Files In Folder": asks for an extension and a folder, then appends
// every matching file of the folder and all folders below it to the file list,
// folder by folder while the walk lets window events through.
class FolderScanCommand
{
public:
    static const QString Prompt;
    static const QString FolderTitle;

    explicit FolderScanCommand(Form1& form);

    void PushButton5_Click();

    // One description for every folder a walk could not read, so a walk over
    // a damaged tree shows one error box instead of one per folder.
    static QString failureDescription(const QList<WalkFailure>& failures);

private:
    Form1& m_form;
};
