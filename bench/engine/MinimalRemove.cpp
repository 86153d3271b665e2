// SPDX-License-Identifier: GPL-3.0-or-later
// The least a removal can cost: read the file, find each X and the next Y
// with memmem, write what lies outside those stretches. No checking of the
// encoding, no middles, no rewriting passes. bench/run shows it beside cp to
// tell the cost of merely touching the bytes from the cost of our engine.
//   vellumine_minimal_remove FILE X Y OUT
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s FILE X Y OUT\n", argv[0]);
        return 2;
    }
    const int in = ::open(argv[1], O_RDONLY);
    struct stat info;
    if (in < 0 || ::fstat(in, &info) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    std::string text(std::size_t(info.st_size), '\0');
    std::size_t filled = 0;
    while (filled < text.size()) {
        const ssize_t got = ::read(in, text.data() + filled, text.size() - filled);
        if (got <= 0)
            break;
        filled += std::size_t(got);
    }
    ::close(in);
    const std::string x = argv[2];
    const std::string y = argv[3];
    std::string out;
    out.reserve(filled);
    const char* p = text.data();
    const char* const end = p + filled;
    for (;;) {
        const auto* start = static_cast<const char*>(::memmem(p, std::size_t(end - p), x.data(), x.size()));
        const auto* stop = start ? static_cast<const char*>(::memmem(
                               start + x.size(), std::size_t(end - start) - x.size(), y.data(), y.size()))
                                 : nullptr;
        if (!stop)
            break;
        out.append(p, start);
        p = stop + y.size();
    }
    out.append(p, end);
    const int fd = ::open(argv[4], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, out.data(), out.size()) != ssize_t(out.size())) {
        std::perror(argv[4]);
        return 1;
    }
    return ::close(fd) == 0 ? 0 : 1;
}
