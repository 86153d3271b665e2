// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/FileListModel.h"

#include <QTreeView>

// The file list control: a report view with a header over its own model, one
// row per entry, single selection, no in-place editing, never sorted.
class FileListView : public QTreeView
{
    Q_OBJECT
public:
    explicit FileListView(QWidget* parent = nullptr);

    // Adds a column header; the width is in twips like the rest of the layout.
    void addColumn(const QString& caption, int widthTwips);

    int count() const { return int(m_model.entries().size()); }
    const QStringList& items() const { return m_model.entries(); }
    void addItem(const QString& entry) { m_model.append(QStringList { entry }); }
    void addItems(const QStringList& entries) { m_model.append(entries); }
    void removeItem(int row) { m_model.removeAt(row); }
    void clear() { m_model.clear(); }
    // The row of the selected entry, or -1 when none is selected.
    int selectedRow() const;

    FileListModel& listModel() { return m_model; }

signals:
    // The control's own events; what they do is up to the list's commands.
    void keyDown(int key); // every key pressed in the list
    void dblClick(); // every double click on the list, on an entry or not
    void filesDropped(const QStringList& paths); // local paths, in the order the source gives them

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Only drags that carry a list of files are accepted, in whatever way the source offers.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    FileListModel m_model;
};
