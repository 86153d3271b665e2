// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FileListHandlers.h"

#include "ui/FileListView.h"

#include <QItemSelectionModel>

namespace FileListHandlers
{

void keyDown(FileListView& list, int key)
{
    if (key == Qt::Key_Delete)
        removeCurrent(list);
}

void dblClick(FileListView& list)
{
    removeCurrent(list);
}

void removeCurrent(FileListView& list) noexcept
{
    try {
        const int row = list.selectedRow();
        if (row < 0)
            return;
        list.removeItem(row);
        const int next = qMin(row, list.count() - 1);
        if (next >= 0) {
            list.selectionModel()->setCurrentIndex(list.listModel().index(next, 0),
                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
    } catch (...) {
        // A list that refuses leaves the entries as they are; nothing to tell.
    }
}

} // namespace FileListHandlers
