// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FileListModel.h"

int FileListModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent has no children, so the tree view shows no nested rows.
    return parent.isValid() ? 0 : int(m_entries.size());
}

int FileListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    // Only the first column holds text; later columns stay blank, and a row past the end gives
    // nothing.
    if (role != Qt::DisplayRole || !index.isValid() || index.column() != 0 || index.row() >= m_entries.size())
        return {};
    return m_entries.at(index.row());
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= m_columns.size())
        return {};
    return m_columns.at(section);
}

void FileListModel::addColumn(const QString& caption)
{
    const int column = int(m_columns.size());
    // The new column's index is the current count; views add its header section between begin and
    // end.
    beginInsertColumns(QModelIndex(), column, column);
    m_columns.append(caption);
    endInsertColumns();
}

void FileListModel::append(const QStringList& entries)
{
    // An empty list would give the range first to first - 1, with the last row before the first.
    if (entries.isEmpty())
        return;
    const int first = int(m_entries.size());
    // Appending 3 entries to 5 inserts rows 5 to 7 in a single notification.
    beginInsertRows(QModelIndex(), first, first + int(entries.size()) - 1);
    m_entries.append(entries);
    endInsertRows();
}

void FileListModel::removeAt(int row)
{
    // A row outside 0 to count - 1 is ignored, so passing -1 for "nothing selected" does nothing.
    if (row < 0 || row >= m_entries.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_entries.removeAt(row);
    endRemoveRows();
}

void FileListModel::clear()
{
    // A reset drops every entry at once; the columns and their captions stay.
    beginResetModel();
    m_entries.clear();
    endResetModel();
}
