// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/UnifiedDiff.h"

#include "cli/LineDiff.h"
#include "cli/QuotedName.h"

#include <algorithm>

namespace
{

constexpr std::size_t kContext = 3;

using Op = LineDiff::Op;

// A half-open range [first, end) of script positions, with each context line included.
struct Hunk {
    std::size_t first; // index into the script
    std::size_t end;
};

// Changes closer than twice the context share one hunk.
std::vector<Hunk> hunksOf(const std::vector<Op>& script)
{
    std::vector<Hunk> hunks;
    std::size_t lastChange = 0;
    bool open = false;
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] == Op::Equal) {
            // Only more than 6 equal lines in a row end a hunk. With changes at 2 and 9 (six
            // equals between), one hunk holds both. With changes at 2 and 10, the hunk closes at
            // end 6 and the next starts at 7. No hunk then shows position 6, and none shows it
            // twice.
            if (open && i - lastChange > 2 * kContext) {
                // No clamp is needed here: i exceeds lastChange + 6, so lastChange + 4 is still
                // inside the script.
                hunks.back().end = lastChange + kContext + 1;
                open = false;
            }
            continue;
        }
        if (!open)
            hunks.push_back({ i >= kContext ? i - kContext : 0, 0 });
        open = true;
        lastChange = i;
    }
    if (open)
        hunks.back().end = std::min(script.size(), lastChange + kContext + 1);
    return hunks;
}

// "-12,3" style: a range of no lines starts at the line before it.
QByteArray range(std::size_t start, std::size_t count)
{
    // start counts lines before the range (0-based), so it is shown 1-based. range(4,3) is "5,3",
    // range(4,1) is "5", and range(4,0) is "4,0".
    const std::size_t shown = count == 0 ? start : start + 1;
    QByteArray text = QByteArray::number(qulonglong(shown));
    if (count != 1)
        text += ',' + QByteArray::number(qulonglong(count));
    return text;
}

class Writer
{
public:
    explicit Writer(bool colour)
        : m_colour(colour)
    {
    }
    void line(const char* colour, QByteArrayView prefix, QByteArrayView text)
    {
        // The text's own newline is dropped and one is always added, so the colour reset lands
        // before the line break. A final line without a newline still ends one.
        const bool lineBreak = text.endsWith('\n');
        const QByteArrayView body = lineBreak ? text.chopped(1) : text;
        // An empty colour string, as for context lines, is never painted, even with colour on.
        const bool paint = m_colour && *colour != '\0';
        if (paint)
            out += colour;
        out += prefix;
        out += body;
        if (paint)
            out += "\033[m";
        out += '\n';
        // Only content lines have a one-byte prefix; headers use none or four. So the "No newline"
        // marker follows only a last line of before or after that lacked one.
        if (!lineBreak && prefix.size() == 1)
            out += "\\ No newline at end of file\n";
    }
    QByteArray out;

private:
    bool m_colour;
};

} // namespace

QByteArray UnifiedDiff::make(QByteArrayView before, QByteArrayView after, const Labels& labels, bool colour)
{
    const std::vector<QByteArrayView> a = LineDiff::splitLines(before);
    const std::vector<QByteArrayView> b = LineDiff::splitLines(after);
    const std::vector<Op> script = LineDiff::compare(a, b);
    const std::vector<Hunk> hunks = hunksOf(script);
    // A script with no Delete or Insert yields no hunk, so equal texts produce no headers at all.
    if (hunks.empty())
        return {};
    Writer writer(colour);
    const char* bold = "\033[1m";
    if (!labels.note.isEmpty())
        writer.line(bold, {}, labels.note);
    writer.line(bold, "--- ", QuotedName::forDiff("a/" + labels.name));
    writer.line(bold, "+++ ", QuotedName::forDiff("b/" + labels.name));
    std::size_t ai = 0;
    std::size_t bi = 0;
    std::size_t at = 0;
    for (const Hunk& hunk : hunks) {
        // Steps over the positions between hunks. Any op but Insert uses a line of before, and any
        // op but Delete uses a line of after, so ai and bi reach the hunk's first lines.
        for (; at < hunk.first; ++at) {
            ai += script[at] != Op::Insert ? 1 : 0;
            bi += script[at] != Op::Delete ? 1 : 0;
        }
        const auto aCount = std::size_t(std::count_if(script.begin() + std::ptrdiff_t(hunk.first),
            script.begin() + std::ptrdiff_t(hunk.end), [](Op op) { return op != Op::Insert; }));
        // Before's count is Equal plus Delete. The remainder of the hunk is Inserts, and adding
        // the Equals again gives after's count.
        const auto bCount = (hunk.end - hunk.first) - aCount
            + std::size_t(std::count(script.begin() + std::ptrdiff_t(hunk.first),
                script.begin() + std::ptrdiff_t(hunk.end), Op::Equal));
        writer.line("\033[36m", {}, "@@ -" + range(ai, aCount) + " +" + range(bi, bCount) + " @@");
        for (; at < hunk.end; ++at) {
            switch (script[at]) {
            case Op::Equal:
                // A context line uses a line from both sides, so both indices advance.
                writer.line("", " ", a[ai++]);
                ++bi;
                break;
            case Op::Delete:
                writer.line("\033[31m", "-", a[ai++]);
                break;
            case Op::Insert:
                writer.line("\033[32m", "+", b[bi++]);
                break;
            }
        }
    }
    return writer.out;
}
