// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class FileListView;
class QWidget;

// Files and folders dropped on the file list: each file (or hidden folder) is
// appended as its own path, each other folder is walked with every file. No
// busy pointer and no error box: an item that cannot be read adds nothing.
class DropCommand
{
public:
    // window: the window the list lives in; closing it stops a walk at once.
    DropCommand(QWidget& window, FileListView& list);

    void run(const QStringList& paths);

private:
    QWidget& m_window;
    FileListView& m_list;
};
