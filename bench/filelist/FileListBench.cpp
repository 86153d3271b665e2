// SPDX-License-Identifier: GPL-3.0-or-later
// Times appending entries to the real file list control, shown on the
// offscreen platform, and prints the figures.
//   vellumine_filelist_bench [ENTRIES] [REPEAT]
// "bulk" is one append of all entries (what the adding commands do), "one by
// one" appends them singly; each figure includes the list repainting once
// with the last entry scrolled into view.
#include "ui/FileListView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace
{

QStringList makeEntries(int count)
{
    QStringList entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i)
        entries << QStringLiteral("/home/user/projects/site/pages/section%1/page%2.html").arg(i / 100).arg(i);
    return entries;
}

// Best time in milliseconds of `fill` on a fresh shown list, over `repeat` runs.
double bestOf(int repeat, const QStringList& entries, const std::function<void(FileListView&)>& fill)
{
    double best = 1e300;
    for (int r = 0; r < repeat; ++r) {
        FileListView list;
        list.resize(520, 105);
        list.addColumn(QStringLiteral("File(s)"), 7000);
        list.show();
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        fill(list);
        list.scrollToBottom();
        list.repaint();
        QApplication::processEvents();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
        if (list.count() != entries.size() || list.items().value(list.count() - 1) != entries.last()) {
            std::fprintf(stderr, "wrong list contents\n");
            std::exit(1);
        }
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int repeat = argc > 2 ? std::atoi(argv[2]) : 5;
    const QStringList entries = makeEntries(count);

    const double bulk = bestOf(repeat, entries, [&](FileListView& list) { list.addItems(entries); });
    const double single = bestOf(repeat, entries, [&](FileListView& list) {
        for (const QString& entry : entries)
            list.addItem(entry);
    });
    std::printf("append %d entries in bulk:      %8.1f ms (best of %d)\n", count, bulk, repeat);
    std::printf("append %d entries one by one:   %8.1f ms (best of %d)\n", count, single, repeat);

    // Removing one entry near the top and clearing, on a full list.
    FileListView list;
    list.addColumn(QStringLiteral("File(s)"), 7000);
    list.show();
    list.addItems(entries);
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    list.removeItem(1);
    QApplication::processEvents();
    const double remove = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    list.clear();
    QApplication::processEvents();
    const double clear = double(timer.nsecsElapsed()) / 1e6;
    std::printf("remove one entry of %d:          %8.2f ms\n", count, remove);
    std::printf("clear %d entries:                %8.2f ms\n", count, clear);
    return 0;
}
