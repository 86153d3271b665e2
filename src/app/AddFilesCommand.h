// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class FileListView;
class PlatformUi;
class QWidget;

// "Add Files": the multi-select open dialog, then one list entry per picked
// file, its full path, in the dialog's order. Cancel adds nothing.
class AddFilesCommand
{
public:
    static const QString DialogTitle;
    // Every file: "*", since "*.*" would hide names without a dot.
    static const QString Filter;

    AddFilesCommand(PlatformUi& ui, QWidget* owner, FileListView& list);

    void run();

private:
    PlatformUi& m_ui;
    QWidget* m_owner;
    FileListView& m_list;
};
