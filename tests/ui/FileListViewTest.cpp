// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FileListView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMimeData>
#include <QTest>

TEST(FileListView, isAnUnsortedSingleSelectionReportViewWithoutEditing)
{
    FileListView list;
    EXPECT_FALSE(list.isHeaderHidden());
    EXPECT_FALSE(list.isSortingEnabled());
    EXPECT_TRUE(list.uniformRowHeights());
    EXPECT_EQ(list.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(list.textElideMode(), Qt::ElideNone); // a long path is cut, not shortened with "…"
    // A fresh view has no columns until addColumn is called, and selectedRow gives -1 when nothing
    // is selected.
    EXPECT_EQ(list.listModel().columnCount(), 0);
    EXPECT_EQ(list.selectedRow(), -1);
}

TEST(FileListView, addColumn_setsCaptionAndWidthInTwips_withoutStretching)
{
    FileListView list;
    list.resize(520, 105);
    list.addColumn("File(s)", 7000);
    EXPECT_EQ(list.listModel().headerData(0, Qt::Horizontal).toString(), "File(s)");
    // 7000 twips at 15 twips per pixel is 466.67, rounded to 467; with stretching off the column
    // keeps that width although the view is 520 wide.
    EXPECT_EQ(list.header()->sectionSize(0), 467);
    EXPECT_FALSE(list.header()->stretchLastSection());
}

TEST(FileListView, entries_keepTheirOrderAndText_throughBulkAppendRemoveAndClear)
{
    FileListView list;
    list.addColumn("File(s)", 7000);
    // Order is checked at both ends of a large bulk append, and a single addItem must land after
    // it at row 100000.
    QStringList many;
    for (int i = 0; i < 100000; ++i)
        many << QStringLiteral("/data/file%1.txt").arg(i);
    list.addItems(many);
    list.addItem("/last one.txt");
    ASSERT_EQ(list.count(), 100001);
    EXPECT_EQ(list.items().value(0), "/data/file0.txt");
    EXPECT_EQ(list.items().value(99999), "/data/file99999.txt");
    EXPECT_EQ(list.listModel().data(list.listModel().index(100000, 0)).toString(), "/last one.txt");

    list.setCurrentIndex(list.listModel().index(5, 0));
    EXPECT_EQ(list.selectedRow(), 5);
    // Removing row 0 moves every entry up by one, so the former second entry is now first.
    list.removeItem(0);
    EXPECT_EQ(list.items().value(0), "/data/file1.txt");
    EXPECT_EQ(list.count(), 100000);
    list.clear();
    EXPECT_EQ(list.count(), 0);
    // Clearing also drops the selection, so selectedRow returns to -1.
    EXPECT_EQ(list.selectedRow(), -1);
}

TEST(FileListView, controlEvents_areSignalled_andOnlyFileListDragsAreAccepted)
{
    FileListView list;
    list.resize(520, 105);
    list.addColumn("File(s)", 7000);
    QList<int> keys;
    int doubleClicks = 0;
    QList<QStringList> drops;
    QObject::connect(&list, &FileListView::keyDown, [&](int key) { keys << key; });
    QObject::connect(&list, &FileListView::dblClick, [&] { ++doubleClicks; });
    QObject::connect(&list, &FileListView::filesDropped, [&](const QStringList& paths) { drops << paths; });

    // keyDown fires for every key pressed, modifiers included: Shift+Delete gives Shift then
    // Delete, and plain A gives only A.
    QTest::keyClick(&list, Qt::Key_Delete, Qt::ShiftModifier);
    QTest::keyClick(&list, Qt::Key_A);
    EXPECT_EQ(keys, (QList<int> { Qt::Key_Shift, Qt::Key_Delete, Qt::Key_A }));
    // The list is empty, so the double-click hits no entry; dblClick fires all the same.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, QPoint(200, 80)); // below every entry
    EXPECT_EQ(doubleClicks, 1);

    QMimeData text;
    text.setText("just text");
    // A drag that carries only text and no URLs is refused.
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(list.viewport(), &refused);
    EXPECT_FALSE(refused.isAccepted());

    QMimeData files;
    files.setUrls({ QUrl::fromLocalFile("/b dir/z.txt"), QUrl::fromLocalFile("/a.txt") });
    QDragEnterEvent offered(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(list.viewport(), &offered);
    EXPECT_TRUE(offered.isAccepted());
    // The dropped paths arrive in the order given, not sorted; adding them is left to whoever
    // listens to filesDropped.
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(list.viewport(), &drop);
    EXPECT_EQ(drops, (QList<QStringList> { { "/b dir/z.txt", "/a.txt" } }));
    EXPECT_EQ(list.count(), 0); // the control itself adds nothing
}
