// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class FileListView;

// What the file list's own events do to its entries.
namespace FileListHandlers
{

// The Delete key, with or without Shift, Ctrl or Alt, removes the current
// entry; every other key is left to the list.
void keyDown(FileListView& list, int key);
// Any double click on the list removes the current entry.
void dblClick(FileListView& list);
// Removes the selected entry, if any, and selects the one that takes its
// place so that Delete can be pressed again. Never fails, never reports.
void removeCurrent(FileListView& list) noexcept;

} // namespace FileListHandlers
