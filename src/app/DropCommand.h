#pragma once

#include <QStringList>

class Form1;

// Files and folders dropped on the file list: each file (or hidden folder) is
// appended as its own path, each other folder is walked with every file. No
// busy pointer and no error box: an item that cannot be read adds nothing.
class DropCommand
{
public:
    explicit DropCommand(Form1& form);

    void ListView1_OLEDragDrop(const QStringList& paths);

private:
    Form1& m_form;
};
