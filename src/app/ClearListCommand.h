// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class FileListView;
class PlatformUi;

// "Clear List": every entry goes, as a guarded command with one step (100).
class ClearListCommand
{
public:
    ClearListCommand(PlatformUi& ui, FileListView& list)
        : m_ui(ui)
        , m_list(list)
    {
    }

    void run();

private:
    PlatformUi& m_ui;
    FileListView& m_list;
};
