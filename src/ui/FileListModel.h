// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

// The entries of the file list: one text per row, in the order they were
// added, shown in the first column. Appends go in bulk so that a folder walk
// of a hundred thousand files costs one model notification, not one per file.
class FileListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void addColumn(const QString& caption);
    void append(const QStringList& entries);
    void removeAt(int row);
    void clear();
    const QStringList& entries() const { return m_entries; }

private:
    QStringList m_columns;
    QStringList m_entries;
};
