// SPDX-License-Identifier: GPL-3.0-or-later
// Times the phases of the fast engine on one UTF-8 or Windows-1252 file:
// reading, finding X and Y, collecting, rewriting and writing, the way a batch run does them.
//   vellumine_phases FILE X Y OUT [MODE]
#include "engine/EncodedRemoval.h"
#include "engine/FileText.h"
#include "engine/MiddleList.h"
#include "engine/ResultFile.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <fstream>
#include <string>

namespace
{

// The resident set now, in MB, from /proc (peak memory is what the targets count).
long residentMb()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long kb = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> kb;
            break;
        }
    }
    return kb / 1024;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s FILE X Y OUT [MODE]\n", argv[0]);
        return 2;
    }
    RemovalOptions options;
    options.x = QString::fromUtf8(argv[2]);
    options.y = QString::fromUtf8(argv[3]);
    options.delimiterMode = DelimiterModeOf(argc > 5 ? std::atoi(argv[5]) : 1);
    QElapsedTimer timer;
    timer.start();
    const auto lap = [&](const char* phase) {
        std::printf("%-10s %6lld ms %6ld MB resident\n", phase, static_cast<long long>(timer.restart()),
            residentMb());
    };
    FileBytes file = ReadWholeFileBytes(QString::fromLocal8Bit(argv[1]));
    lap("read");
    const auto removal = EncodedRemoval::prepare(options, file.format.encoding);
    if (!removal) {
        std::fprintf(stderr, "not a UTF-8 or Windows-1252 file\n");
        return 1;
    }
    MiddleList middles;
    const fastrewrite::Delimiters delimiters = removal->findDelimiters(file.bytes);
    lap("scan");
    const qsizetype middlesBefore = middles.size();
    removal->collectMiddles(file.bytes, delimiters, middles);
    lap("collect");
    const std::string result
        = removal->rewrite(std::move(file.bytes), delimiters, middles, {}, middlesBefore);
    lap("rewrite");
    ResultFile output(QByteArrayView(result.data(), qsizetype(result.size())), file.source);
    output.create(QString::fromLocal8Bit(argv[4]));
    output.write();
    output.close();
    lap("write");
    std::printf("%lld middles\n", static_cast<long long>(middles.size()));
    return 0;
}
