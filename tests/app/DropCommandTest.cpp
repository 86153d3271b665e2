// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandFixture.h"
#include "filelist/TempTree.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

namespace
{

// Each test gets a fresh temporary tree alongside the fixture's own window and settings.
class DropCommandTest : public CommandFixture
{
protected:
    TempTree tree;

    // Turns names relative to the tree into absolute paths, keeping their order, so expectations
    // match what the list holds.
    QStringList paths(const QList<QByteArray>& relative) const
    {
        QStringList result;
        for (const QByteArray& path : relative)
            result << tree.path(path);
        return result;
    }
    // Drops the items on the list as the desktop would, and lets the queued
    // drop handler run.
    void drop(const QList<QByteArray>& relative)
    {
        QList<QUrl> urls;
        for (const QString& path : paths(relative))
            urls << QUrl::fromLocalFile(path);
        QMimeData data;
        data.setUrls(urls);
        dropData(data);
    }
    bool dropData(const QMimeData& data)
    {
        // The drag-enter event goes first, as the desktop sends it, and its acceptance is what
        // dropData reports.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(form.ListView1->viewport(), &enter);
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(form.ListView1->viewport(), &dropped);
        // The drop handler is queued, so without this the list would still be empty when a test
        // checks it.
        QCoreApplication::processEvents();
        return enter.isAccepted();
    }
};

} // namespace

TEST_F(DropCommandTest, files_areAppendedAsGiven_inDragOrder_tildeNamesToo)
{
    for (const char* file : { "c.log", "a.txt", "~b.txt" })
        tree.file(file);
    form.ListView1->addItem("earlier");
    // The "earlier" entry shows that a drop appends rather than replaces. A tilde name is kept
    // when the file is dropped directly.
    drop({ "c.log", "a.txt", "~b.txt" });
    EXPECT_EQ(entries(), QStringList { "earlier" } + paths({ "c.log", "a.txt", "~b.txt" }));
    EXPECT_TRUE(ui.messageBoxes.empty());
}

TEST_F(DropCommandTest, folder_isWalkedWithEveryFile_inLevelOrder)
{
    // Expected order: files directly in A, then the first level of subfolders, then deeper levels.
    // Tilde names and the contents of the hidden folder are left out.
    for (const char* file :
        { "A/noext", "A/~skip.txt", "A/x/.h", "A/y/c.doc", "A/x/z/d.txt", "A/.hid/e.txt" })
        tree.file(file);
    drop({ "A" });
    EXPECT_EQ(entries(), paths({ "A/noext", "A/x/.h", "A/y/c.doc", "A/x/z/d.txt" }));
}

TEST_F(DropCommandTest, mixOfFoldersAndFiles_inDragOrder_eachOnce)
{
    for (const char* file : { "A/a.txt", "B/b.txt", "f.txt" })
        tree.file(file);
    drop({ "A", "f.txt", "B" });
    EXPECT_EQ(entries(), paths({ "A/a.txt", "f.txt", "B/b.txt" }));
}

TEST_F(DropCommandTest, hiddenFolder_isAppendedAsItsOwnPath)
{
    tree.file(".hid/inside.txt");
    // A hidden folder dropped directly is not walked; its own path is added instead.
    drop({ ".hid" });
    EXPECT_EQ(entries(), paths({ ".hid" }));
}

TEST_F(DropCommandTest, unreadableItem_addsNothing_entriesSoFarStay_noBox)
{
    tree.file("a.txt");
    tree.file("b.txt");
    // "missing" is never created. It is skipped without a box, and the items after it are still
    // added.
    drop({ "a.txt", "missing", "b.txt" });
    EXPECT_EQ(entries(), paths({ "a.txt", "b.txt" }));
    EXPECT_TRUE(ui.messageBoxes.empty());
}

TEST_F(DropCommandTest, folderWalk_runsAfterTheDrop_withoutHourglass_andStopsWhenTheWindowCloses)
{
    tree.file("A/a.txt");
    int pointerDuringWalk = -1;
    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(tree.path("A")) });
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(form.ListView1->viewport(), &enter);
    QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    // The events are sent by hand rather than through dropData, whose processEvents call would run
    // the whole walk before the timer could be set.
    QApplication::sendEvent(form.ListView1->viewport(), &dropped);
    // The walk runs after the drop event has returned to the source...
    EXPECT_TRUE(entries().isEmpty());
    // ...and lets window events through: this timer fires from inside it and
    // closes the window, which stops the walk before it appends anything.
    QTimer probe;
    probe.setSingleShot(true);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        pointerDuringWalk = form.MousePointer();
        form.close();
    });
    // A zero-delay timer fires at the next event processing, which happens inside the walk. There,
    // the pointer must still be the arrow.
    probe.start(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(pointerDuringWalk, Form1::Arrow);
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(DropCommandTest, dragWithoutLocalFiles_isRefused_andDropsNothing)
{
    QMimeData text;
    text.setText("just text");
    EXPECT_FALSE(dropData(text));
    QMimeData web;
    // A non-local URL counts as no local file and is refused, just like plain text.
    web.setUrls({ QUrl("https://example.org/a.txt") });
    EXPECT_FALSE(dropData(web));
    EXPECT_TRUE(entries().isEmpty());

    // After the two refusals, the same helper accepts a real local file, showing that the refusals
    // came from the data and not from the list.
    tree.file("a.txt");
    QMimeData files;
    files.setUrls({ QUrl::fromLocalFile(tree.path("a.txt")) });
    EXPECT_TRUE(dropData(files));
    EXPECT_EQ(entries(), paths({ "a.txt" }));
}
