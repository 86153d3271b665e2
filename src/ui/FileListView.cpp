#include "FileListView.h"

#include "Twips.h"

#include <QHeaderView>

FileListView::FileListView(QWidget* parent)
    : QTreeView(parent)
{
    setModel(&m_model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSortingEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A long path stays cut at the column's edge until the user widens the
    // column, also beyond the list's own edge.
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
}

void FileListView::addColumn(const QString& caption, int widthTwips)
{
    m_model.addColumn(caption);
    header()->resizeSection(m_model.columnCount() - 1, twips::toPixels(widthTwips));
}

int FileListView::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}
