// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the rewriting benchmark's files, the same bytes on every machine.
//   vellumine_corpus big FILE MEGABYTES STRETCHES      one UTF-8 file of prose with
//                                                      <removeme>...</removeme> stretches
//   vellumine_corpus many DIR FILES KILOBYTES STRETCHES  files whose middles are a third
//                                                      boilerplate shared by many files
//   vellumine_corpus abc FILE KILOBYTES                text over the letters a, b and |
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace
{

const std::vector<std::string> kWords
    = { "the", "rain", "in", "Spain", "falls", "mainly", "on", "plain", "café", "naïve", "über", "river",
          "stone", "window", "letter", "garden", "quietly", "north", "évite", "Ærø", "light", "paper",
          "under", "a", "of", "and", "to", "with", "while", "years", "€5", "déjà", "vu", "morning" };

class Prose
{
public:
    explicit Prose(std::uint64_t seed)
        : m_random(seed)
    {
    }

    // Words up to about `length` bytes, ending in a space or a line break.
    void append(std::string& out, std::size_t length)
    {
        const std::size_t target = out.size() + length;
        while (out.size() < target) {
            out += kWords[m_random() % kWords.size()];
            out += (m_random() % 12 == 0) ? '\n' : ' ';
        }
    }

    std::uint64_t next() { return m_random(); }

private:
    std::mt19937_64 m_random;
};

std::string stretch(const std::string& middle)
{
    return "<removeme>" + middle + "</removeme>";
}

bool writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

int big(const char* file, std::size_t megabytes, std::size_t stretches)
{
    Prose prose(1);
    std::string text;
    const std::size_t size = megabytes * 1000 * 1000;
    text.reserve(size + 4096);
    const std::size_t period = size / stretches;
    for (std::size_t i = 0; i < stretches; ++i) {
        const std::string middle
            = "note " + std::to_string(i) + " on the " + kWords[prose.next() % kWords.size()];
        const std::string s = stretch(middle);
        prose.append(text, period > s.size() ? period - s.size() : 1);
        text += s;
    }
    prose.append(text, 64);
    return writeFile(file, text) ? 0 : 1;
}

int many(const char* dir, std::size_t files, std::size_t kilobytes, std::size_t stretches)
{
    Prose prose(2);
    std::filesystem::create_directories(dir);
    const std::size_t size = kilobytes * 1000;
    const std::size_t period = size / stretches;
    char name[32];
    for (std::size_t f = 0; f < files; ++f) {
        std::string text;
        text.reserve(size + 4096);
        for (std::size_t i = 0; i < stretches; ++i) {
            // Every third middle is one of 40 boilerplate notes that many files share.
            const std::string middle = i % 3 == 0
                ? "boilerplate notice " + std::to_string(prose.next() % 40)
                : "file " + std::to_string(f) + " note " + std::to_string(i);
            const std::string s = stretch(middle);
            prose.append(text, period > s.size() ? period - s.size() : 1);
            text += s;
        }
        prose.append(text, 32);
        std::snprintf(name, sizeof name, "f%05zu.txt", f);
        if (!writeFile(std::filesystem::path(dir) / name, text))
            return 1;
    }
    return 0;
}

int abc(const char* file, std::size_t kilobytes)
{
    std::mt19937_64 random(3);
    std::string text(kilobytes * 1000, 'a');
    for (char& c : text)
        c = "ab|"[random() % 3];
    return writeFile(file, text) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "big" && argc == 5)
        return big(argv[2], std::strtoull(argv[3], nullptr, 10), std::strtoull(argv[4], nullptr, 10));
    if (mode == "many" && argc == 6)
        return many(argv[2], std::strtoull(argv[3], nullptr, 10), std::strtoull(argv[4], nullptr, 10),
            std::strtoull(argv[5], nullptr, 10));
    if (mode == "abc" && argc == 4)
        return abc(argv[2], std::strtoull(argv[3], nullptr, 10));
    std::fprintf(stderr,
        "usage: vellumine_corpus big FILE MEGABYTES STRETCHES | many DIR FILES KILOBYTES STRETCHES | abc "
        "FILE "
        "KILOBYTES\n");
    return 2;
}
