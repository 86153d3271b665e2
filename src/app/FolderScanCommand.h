// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "filelist/FolderScan.h"

#include <QString>

class FileListView;
class PlatformUi;
class QWidget;
class SettingsStore;
class WindowPointer;

// "Add All Files In Folder": asks for an extension and a folder, then appends
// every matching file of the folder and all folders below it to the file list,
// folder by folder while the walk lets window events through.
class FolderScanCommand
{
public:
    static const QString Prompt;

    // window: the window the list lives in; it owns the folder chooser and
    // shows the busy pointer, and closing it stops the walk at once.
    FolderScanCommand(
        PlatformUi& ui, SettingsStore& settings, QWidget& window, WindowPointer& pointer, FileListView& list);

    void run();

private:
    ScanResult walk(const QString& seed, const QString& answer);

    PlatformUi& m_ui;
    SettingsStore& m_settings;
    QWidget& m_window;
    WindowPointer& m_pointer;
    FileListView& m_list;
};
