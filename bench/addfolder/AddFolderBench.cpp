// SPDX-License-Identifier: GPL-3.0-or-later
// Times "Add All Files In Folder" as the window runs it: the walk with the
// throttled event yield, each folder's entries appended in bulk to the file
// list's model as soon as the folder has been read.
//   vellumine_addfolder_bench DIR ANSWER [REPEAT]
// Prints the entry count and the best time in milliseconds.
#include "filelist/FolderScan.h"
#include "filelist/ThrottledEventYield.h"
#include "ui/FileListModel.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: vellumine_addfolder_bench DIR ANSWER [REPEAT]\n");
        return 2;
    }
    const int repeat = args.size() > 3 ? std::max(args[3].toInt(), 1) : 1;
    qint64 best = -1;
    int count = 0;
    for (int run = 0; run < repeat; ++run) {
        FileListModel model;
        model.addColumn(QStringLiteral("File(s)"));
        ThrottledEventYield events;
        QElapsedTimer timer;
        timer.start();
        FolderScan::addAllFilesInFolder(
            args[1], args[2], [&] { return events(); },
            [&](const QStringList& paths) { model.append(paths); });
        const qint64 elapsed = timer.nsecsElapsed();
        best = best < 0 ? elapsed : std::min(best, elapsed);
        count = model.rowCount();
    }
    std::printf("%d entries, best of %d: %.1f ms\n", count, repeat, double(best) / 1e6);
    return 0;
}
