// SPDX-License-Identifier: GPL-3.0-or-later
// Writes one UTF-8 file of a given layout of stretches, the same bytes on
// every machine, for timing the rewriting on shapes users bring:
//   vellumine_layouts lines FILE MEGABYTES     one <em>...</em> on every line of about 100 bytes
//   vellumine_layouts adjacent FILE MEGABYTES  <t>..</t><t>..</t><t>..</t> back to back on every line
//   vellumine_layouts sparse FILE MEGABYTES    one <!--...--> per kilobyte
//   vellumine_layouts long FILE MEGABYTES      <pre>...</pre> middles from a few bytes to 60 KB
//   vellumine_layouts one FILE MEGABYTES       a few lines, then one <pre>...</pre> of it all
//   vellumine_layouts rerun FILE STRETCHES     "lorem [] dolor sit amet" lines (a result run again)
//   vellumine_layouts kept FILE STRETCHES      "lorem [x] dolor sit amet" lines
//   vellumine_layouts overlapping FILE MEGABYTES  "\naa\n" M "aa\na" back to back, M up to five
//                                                 of "a" and "\n": X and Y overlap each other and
//                                                 themselves, so replacements keep making stretches
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace
{

const std::vector<std::string> kWords
    = { "amber", "lantern", "harbour", "mosaic", "orchard", "pivot", "quarry", "ribbon", "saffron", "thimble",
          "umbra", "velvet", "willow", "zenith", "brûlée", "fjørd", "naïf", "ça", "ledger", "meadow",
          "cobalt", "dune", "ember", "fable", "grove", "hinge", "is", "at", "by", "so", "№7" };

class Words
{
public:
    explicit Words(std::uint64_t seed)
        : m_random(seed)
    {
    }

    // Words up to about `length` bytes, separated by spaces.
    void append(std::string& out, std::size_t length)
    {
        const std::size_t target = out.size() + length;
        while (out.size() < target) {
            out += kWords[m_random() % kWords.size()];
            out += ' ';
        }
    }

    std::string some(std::size_t length)
    {
        std::string out;
        append(out, length);
        out.pop_back();
        return out;
    }

    std::size_t between(std::size_t low, std::size_t high) { return low + m_random() % (high - low + 1); }
    double unit() { return double(m_random() % 1000000) / 1000000.0; }

private:
    std::mt19937_64 m_random;
};

void lines(std::string& out, Words& w)
{
    w.append(out, w.between(20, 60));
    out += "<em>" + w.some(w.between(4, 24)) + "</em> ";
    w.append(out, w.between(10, 30));
    out += '\n';
}

void adjacent(std::string& out, Words& w)
{
    w.append(out, w.between(20, 50));
    for (int i = 0; i < 3; ++i)
        out += "<t>" + w.some(w.between(1, 8)) + "</t>";
    out += ' ';
    w.append(out, w.between(10, 30));
    out += '\n';
}

void sparse(std::string& out, Words& w)
{
    w.append(out, w.between(800, 1200));
    out += "<!--" + w.some(w.between(10, 60)) + "-->\n";
}

void overlapping(std::string& out, Words& w)
{
    out += "\naa\n";
    for (std::size_t length = w.between(0, 5); length > 0; --length)
        out += w.between(0, 1) == 0 ? 'a' : '\n';
    out += "aa\na";
}

void longMiddles(std::string& out, Words& w)
{
    w.append(out, w.between(50, 2000));
    // Lengths spread evenly on a log scale from 4 bytes to 60 KB.
    const auto length = std::size_t(4.0 * std::pow(15000.0, w.unit()));
    out += "<pre>" + w.some(length) + "</pre>\n";
}

int generate(const std::string& layout, const char* file, std::size_t count)
{
    std::string out;
    Words w(20261207);
    if (layout == "rerun" || layout == "kept") {
        const std::string line
            = layout == "rerun" ? "lorem [] dolor sit amet\n" : "lorem [x] dolor sit amet\n";
        for (std::size_t i = 0; i < count; ++i)
            out += line;
    } else if (layout == "one") {
        w.append(out, 2000);
        out += "\n<pre>";
        w.append(out, count << 20);
        out += "</pre>\n";
        w.append(out, 2000);
    } else {
        void (*piece)(std::string&, Words&) = layout == "lines" ? lines
            : layout == "adjacent"                              ? adjacent
            : layout == "sparse"                                ? sparse
            : layout == "long"                                  ? longMiddles
            : layout == "overlapping"                           ? overlapping
                                                                : nullptr;
        if (!piece) {
            std::fprintf(stderr, "unknown layout %s\n", layout.c_str());
            return 2;
        }
        const std::size_t size = count << 20;
        out.reserve(size + (64 << 10));
        while (out.size() < size)
            piece(out, w);
    }
    std::ofstream stream(file, std::ios::binary);
    stream.write(out.data(), std::streamsize(out.size()));
    return stream ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: vellumine_layouts LAYOUT FILE COUNT\n");
        return 2;
    }
    return generate(argv[1], argv[2], std::strtoull(argv[3], nullptr, 10));
}
