// SPDX-License-Identifier: GPL-3.0-or-later
// Times "Start Removing" as the window runs it (the batch on a thread of its
// own, every box and the pointer marshalled to the window's thread, progress
// followed by a timer) against the same batch run as vellumine-cli -q runs it
// (the run's own thread, a host that shows nothing), alternating, after a
// warm-up round of each, into two results folders that are then compared.
//   vellumine_window_bench RUNS X Y REPLACEMENT FLAGS LIST OUT_CLI OUT_WINDOW
// FLAGS: any of "d" (remove X and Y) and "e" (add a line break), or "-".
// LIST: the input paths, one a line.
#include "app/StartRemovingCommand.h"
#include "engine/BatchRun.h"
#include "engine/BatchRunHost.h"
#include "ui/FileListView.h"
#include "ui/PlatformUi.h"
#include "ui/skin/WindowPointer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

// Answers every box with OK, as a user pressing Return at once would.
class SilentUi : public PlatformUi
{
public:
    Answer messageBox(const QString&, Buttons, const QString&) override { return Answer::Ok; }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    QStringList openFiles(QWidget*, const QString&, const QString&) override { return {}; }
    QString chooseFolder(QWidget*, const QString&) override { return {}; }
    bool openUrl(const QUrl&) override { return false; }
    QSize screenSize() const override { return { 1280, 1024 }; }
};

// The command line's host with -q: nothing is shown.
class QuietHost : public BatchRunHost
{
public:
    void showMessage(BatchMessage, const QString&) override { }
    void reportFailure(const StepFailure&, const QString&) override { }
    void setBusy(bool) override { }
};

void emptyFolder(const QString& folder)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

bool sameFolders(const QString& a, const QString& b)
{
    const QStringList names = QDir(a).entryList(QDir::Files | QDir::Hidden);
    if (names != QDir(b).entryList(QDir::Files | QDir::Hidden))
        return false;
    return std::all_of(names.begin(), names.end(), [&](const QString& name) {
        QFile fa(a + QLatin1Char('/') + name);
        QFile fb(b + QLatin1Char('/') + name);
        return fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly) && fa.readAll() == fb.readAll();
    });
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 9) {
        std::fprintf(
            stderr, "usage: vellumine_window_bench RUNS X Y REPLACEMENT FLAGS LIST OUT_CLI OUT_WINDOW\n");
        return 2;
    }
    const int runs = std::max(args[1].toInt(), 1);
    RemovalOptions options;
    options.x = args[2];
    options.y = args[3];
    options.replacement = args[4];
    options.delimiterMode = args[5].contains(QLatin1Char('d')) ? DelimiterMode::RemoveDelimiters
                                                               : DelimiterMode::KeepDelimiters;
    options.lineBreakFlag = args[5].contains(QLatin1Char('e'));
    QFile list(args[6]);
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return 2;
    const QStringList paths = QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    QWidget window;
    FileListView view(&window);
    view.addItems(paths);
    WindowPointer pointer(window);
    SilentUi ui;
    std::vector<double> cli;
    std::vector<double> shown;
    for (int round = 0; round <= runs; ++round) {
        emptyFolder(args[7]);
        options.resultsFolder = args[7];
        QuietHost host;
        QElapsedTimer clock;
        clock.start();
        BatchRun(host).run(options, paths);
        if (round > 0)
            cli.push_back(double(clock.nsecsElapsed()) / 1e6);

        emptyFolder(args[8]);
        options.resultsFolder = args[8];
        StartRemovingCommand command(ui, pointer, view, options);
        clock.start();
        command.run();
        if (round > 0)
            shown.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    const double a = median(cli);
    const double b = median(shown);
    std::printf(
        "%lld files, medians of %d: engine as the command line runs it %.1f ms, as the window runs it "
        "%.1f ms, window/command line %.3f; results %s\n",
        static_cast<long long>(paths.size()), runs, a, b, b / a,
        sameFolders(args[7], args[8]) ? "identical" : "DIFFERENT");
    return 0;
}
