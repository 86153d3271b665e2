// SPDX-License-Identifier: GPL-3.0-or-later
// A file list of a million entries must stay usable: prints how long the
// appends take (in folder-sized batches, as a walk delivers them, and in one
// go) and how long it takes to scroll to the end and paint, to page through
// and to jump back, offscreen.
#include "ui/FileListView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>

namespace
{

QStringList makeEntries(int count)
{
    QStringList entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i)
        entries << QStringLiteral("/home/someone/Documents/projects/folder%1/notes-%2.txt")
                       .arg(i / 1000, 4, 10, QLatin1Char('0'))
                       .arg(i, 7, 10, QLatin1Char('0'));
    return entries;
}

double msSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Paints the view as the screen would; returns the time in milliseconds.
double paint(FileListView& view)
{
    QElapsedTimer timer;
    timer.start();
    QApplication::processEvents();
    const QPixmap frame = view.grab();
    return frame.isNull() ? -1 : msSince(timer);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv(
        "QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const QStringList entries = makeEntries(count);

    FileListView view;
    view.addColumn(QStringLiteral("Files"), 9000);
    view.resize(600, 400);
    view.show();
    paint(view);

    QElapsedTimer timer;
    timer.start();
    for (int start = 0; start < count; start += 1000)
        view.addItems(entries.mid(start, 1000));
    QApplication::processEvents();
    std::printf("append %d entries in batches of 1000: %.1f ms\n", view.count(), msSince(timer));

    timer.restart();
    view.scrollToBottom();
    const double toEnd = msSince(timer) + paint(view);
    std::printf("scroll to the end and paint: %.1f ms (last row shown: %s)\n", toEnd,
        qPrintable(view.items().value(view.indexAt(QPoint(5, view.viewport()->height() - 5)).row())));

    double worst = 0;
    timer.restart();
    for (int page = 0; page < 100; ++page) {
        QElapsedTimer one;
        one.start();
        view.verticalScrollBar()->setValue(
            view.verticalScrollBar()->value() - view.verticalScrollBar()->pageStep());
        worst = std::max(worst, msSince(one) + paint(view));
    }
    std::printf("100 pages up with a paint each: %.1f ms in all, worst %.1f ms\n", msSince(timer), worst);

    timer.restart();
    view.scrollToTop();
    std::printf("jump to the top and paint: %.1f ms\n", msSince(timer) + paint(view));

    FileListView bulk;
    timer.restart();
    bulk.addItems(entries);
    std::printf("append %d entries in one go: %.1f ms\n", bulk.count(), msSince(timer));
    timer.restart();
    view.clear();
    std::printf("clear %d entries: %.1f ms\n", count, msSince(timer));
    return 0;
}
