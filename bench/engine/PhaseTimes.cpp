// SPDX-License-Identifier: GPL-3.0-or-later
// Times the phases of the fast engine on one UTF-8 or Windows-1252 file:
// reading, finding X and Y, collecting, rewriting and writing, the way a batch run does them.
// With "streamed", a UTF-8 file read and written in pieces instead (StreamedRemoval);
// with "literal", collected in pieces and rewritten by the literal passes over
// scratch files in OUT's folder (StreamedLiteralPasses). R is the replacement.
//   vellumine_phases FILE X Y OUT [MODE [whole|streamed|literal [R]]]
#include "engine/EncodedRemoval.h"
#include "engine/FileText.h"
#include "engine/MiddleList.h"
#include "engine/ResultFile.h"
#include "engine/StreamedLiteralPasses.h"
#include "engine/StreamedRemoval.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>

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

// Collects the file in pieces and rewrites it, in pieces or (`literal`) by
// the streamed literal passes; false when it could not be cut.
bool streamed(const char* in, const RemovalOptions& options, const char* out, MiddleList& middles,
    bool literal, const std::function<void(const char*)>& lap)
{
    const auto removal = EncodedRemoval::prepare(options, TextEncoding::Utf8);
    const int from = ::open(in, O_RDONLY | O_CLOEXEC);
    const int to = ::open(out, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (!removal || from < 0 || to < 0)
        throw std::runtime_error(std::strerror(errno));
    const StreamedRemoval::Reader read = [from](char* into, std::size_t capacity) {
        const ssize_t got = ::read(from, into, capacity);
        if (got < 0)
            throw std::runtime_error(std::strerror(errno));
        return std::size_t(got);
    };
    const StreamedRemoval::Writer write = [to](std::string_view piece) {
        // In megabytes, as perl writes in small blocks: the kernel's copy
        // from a block still in the processor's cache costs less.
        for (std::size_t done = 0; done < piece.size();) {
            const std::size_t size = std::min(piece.size() - done, std::size_t(1) << 20);
            if (::write(to, piece.data() + done, size) != ssize_t(size))
                throw std::runtime_error(std::strerror(errno));
            done += size;
        }
    };
    const StreamedRemoval pieces(*removal);
    const StreamedRemoval::ReadAt readAt = [from](char* into, std::size_t capacity, std::size_t offset) {
        const ssize_t got = ::pread(from, into, capacity, off_t(offset));
        if (got < 0)
            throw std::runtime_error(std::strerror(errno));
        return std::size_t(got);
    };
    const StreamedRemoval::Collected collected = pieces.collect(readAt, middles);
    lap("collect");
    const auto reopen = [&] {
        ::lseek(from, 0, SEEK_SET);
        return StreamedRemoval::Reader(read);
    };
    bool written = false;
    if (literal) {
        std::size_t passes = 0;
        const StreamedLiteralPasses literalPasses(
            *removal, QFileInfo(QString::fromLocal8Bit(out)).absolutePath());
        written = literalPasses.run(reopen, write, middles, collected.crlf, nullptr, &passes)
            == StreamedLiteralPasses::Outcome::Written;
        std::printf("%zu literal passes\n", passes);
    } else {
        written = pieces.rewrite(reopen(), write, middles, collected.crlf, nullptr)
            == StreamedRemoval::Outcome::Written;
    }
    lap("rewrite");
    ::close(from);
    ::close(to);
    return written;
}

int run(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s FILE X Y OUT [MODE]\n", argv[0]);
        return 2;
    }
    RemovalOptions options;
    options.x = QString::fromUtf8(argv[2]);
    options.y = QString::fromUtf8(argv[3]);
    options.delimiterMode = DelimiterModeOf(argc > 5 ? std::atoi(argv[5]) : 1);
    const std::string_view way = argc > 6 ? argv[6] : "whole";
    options.replacement = argc > 7 ? QString::fromUtf8(argv[7]) : QString();
    QElapsedTimer timer;
    timer.start();
    const auto lap = [&](const char* phase) {
        std::printf("%-10s %6lld ms %6ld MB resident\n", phase, static_cast<long long>(timer.restart()),
            residentMb());
    };
    if (way == "streamed" || way == "literal") {
        MiddleList middles;
        const bool cut = streamed(argv[1], options, argv[4], middles, way == "literal", lap);
        std::printf("%lld middles%s\n", static_cast<long long>(middles.size()), cut ? "" : ", not cut");
        return cut ? 0 : 1;
    }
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

} // namespace

int main(int argc, char** argv)
{
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
