// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FileListView.h"

#include "ui/Twips.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>

namespace
{

// The local paths a drag carries; empty when it carries no list of files.
QStringList droppedFiles(const QMimeData* data)
{
    QStringList paths;
    // A web address is not a local file and is skipped, so a drag of only web links gives an empty
    // list and is refused.
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    return paths;
}

} // namespace

FileListView::FileListView(QWidget* parent)
    : QTreeView(parent)
{
    // The view shows its own model member, which every item method of the class reads and changes.
    setModel(&m_model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSortingEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A long path stays cut at the column's edge, without an ellipsis, until
    // the user widens the column, also beyond the list's own edge.
    setTextElideMode(Qt::ElideNone);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    setAcceptDrops(true);
    // Drag events arrive at the scroll area's viewport, so it has to accept drops as well.
    viewport()->setAcceptDrops(true);
}

void FileListView::addColumn(const QString& caption, int widthTwips)
{
    m_model.addColumn(caption);
    // Once the model has added its column, the new section is the last one; its width is converted
    // from twips to pixels.
    header()->resizeSection(m_model.columnCount() - 1, twips::toPixels(widthTwips));
}

int FileListView::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    // Single selection leaves at most one row selected.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void FileListView::keyPressEvent(QKeyEvent* event)
{
    // The signal goes out before the view handles the key, so a handler still sees the selection
    // as it was before an arrow key moves it.
    emit keyDown(event->key());
    QTreeView::keyPressEvent(event);
}

void FileListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base handler runs first, so a double-clicked entry is already selected when dblClick is
    // emitted.
    QTreeView::mouseDoubleClickEvent(event);
    emit dblClick();
}

void FileListView::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag-enter event is a drag-move event, so both get the same test and the item view's own
    // model-based checks never run.
    dragMoveEvent(event);
}

void FileListView::dragMoveEvent(QDragMoveEvent* event)
{
    if (droppedFiles(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void FileListView::dropEvent(QDropEvent* event)
{
    const QStringList paths = droppedFiles(event->mimeData());
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The paths are only reported here; adding them to the list is left to whoever receives the
    // signal.
    emit filesDropped(paths);
}
