#include "FileListView.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QHeaderView>

TEST(FileListView, isAnUnsortedSingleSelectionReportViewWithoutEditing)
{
    FileListView list;
    EXPECT_FALSE(list.isHeaderHidden());
    EXPECT_FALSE(list.isSortingEnabled());
    EXPECT_TRUE(list.uniformRowHeights());
    EXPECT_EQ(list.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(list.listModel().columnCount(), 0);
    EXPECT_EQ(list.selectedRow(), -1);
}

TEST(FileListView, addColumn_setsCaptionAndWidthInTwips_withoutStretching)
{
    FileListView list;
    list.resize(520, 105);
    list.addColumn("File(s)", 7000);
    EXPECT_EQ(list.listModel().headerData(0, Qt::Horizontal).toString(), "File(s)");
    EXPECT_EQ(list.header()->sectionSize(0), 467);
    EXPECT_FALSE(list.header()->stretchLastSection());
}

TEST(FileListView, entries_keepTheirOrderAndText_throughBulkAppendRemoveAndClear)
{
    FileListView list;
    list.addColumn("File(s)", 7000);
    QStringList many;
    for (int i = 0; i < 100000; ++i)
        many << QStringLiteral("/data/file%1.txt").arg(i);
    list.addItems(many);
    list.addItem("/last one.txt");
    ASSERT_EQ(list.count(), 100001);
    EXPECT_EQ(list.itemText(0), "/data/file0.txt");
    EXPECT_EQ(list.itemText(99999), "/data/file99999.txt");
    EXPECT_EQ(list.listModel().data(list.listModel().index(100000, 0)).toString(), "/last one.txt");

    list.setCurrentIndex(list.listModel().index(5, 0));
    EXPECT_EQ(list.selectedRow(), 5);
    list.removeItem(0);
    EXPECT_EQ(list.itemText(0), "/data/file1.txt");
    EXPECT_EQ(list.count(), 100000);
    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.selectedRow(), -1);
}
