// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ProgressBar.h"

#include <algorithm>
#include <sys/ioctl.h>
#include <unistd.h>

namespace
{

constexpr qint64 kFirstDrawMs = 1000;
constexpr qint64 kRedrawMs = 100;
constexpr int kBarWidth = 24;
// A bar shorter than this says nothing: the counts are shown alone.
constexpr int kNarrowestBar = 4;
constexpr int kDefaultColumns = 80;

} // namespace

ProgressBar::ProgressBar(std::FILE* out, bool enabled)
    : m_out(out)
    , m_enabled(enabled)
{
    m_clock.start();
}

QString ProgressBar::line(qsizetype done, qsizetype total, qint64 elapsedMs, int columns)
{
    const double seconds = double(elapsedMs) / 1000.0;
    const double rate = seconds > 0 ? double(done) / seconds : 0.0;
    const QString counts
        = QStringLiteral("%1/%2 files, %3 files/s").arg(done).arg(total).arg(rate, 0, 'f', 1);
    // The last column stays free: writing it makes some terminals wrap.
    const int room = columns > 0 ? columns - 1 : kBarWidth + 3 + int(counts.size());
    // The 3 columns are "[", "]" and the space after them. For example, with 80 columns and counts
    // "5/10 files, 2.5 files/s" (23 characters), room is 79 and 79-3-23 = 53, so the bar keeps its
    // full 24. With columns 0, room is sized so that the width comes out at exactly kBarWidth.
    const int width = std::min(kBarWidth, room - 3 - int(counts.size()));
    // Any room left over stays unused, because the counts are never widened to fill it.
    if (width < kNarrowestBar)
        return counts.left(std::max(room, 0));
    // Integer share of the bar, rounded down. For example, 5 of 10 with width 24 gives 12 '#'. A
    // total of 0 gives an all-dots bar rather than a division by zero.
    const int filled = total > 0 ? int(done * width / total) : 0;
    return QStringLiteral("[%1%2] ").arg(
               QString(filled, QLatin1Char('#')), QString(width - filled, QLatin1Char('.')))
        + counts;
}

int ProgressBar::columns() const
{
    winsize size {};
    // This fails when the output is not a terminal. A width of 0 means the terminal did not report
    // one; either case falls through to $COLUMNS, then to 80.
    if (::ioctl(::fileno(m_out), TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    bool valid = false;
    const int fromEnvironment = qEnvironmentVariableIntValue("COLUMNS", &valid);
    return valid && fromEnvironment > 0 ? fromEnvironment : kDefaultColumns;
}

QString ProgressBar::due(qsizetype done, qsizetype total, qint64 elapsedMs)
{
    if (!m_enabled || elapsedMs < kFirstDrawMs)
        return {};
    // After clear(), m_shown is false, so the next update draws at once, without waiting out the
    // 100 ms.
    if (m_shown && m_lastDrawMs >= 0 && elapsedMs - m_lastDrawMs < kRedrawMs)
        return {};
    m_lastDrawMs = elapsedMs;
    m_shown = true;
    return line(done, total, elapsedMs, columns());
}

void ProgressBar::update(qsizetype done, qsizetype total)
{
    const QString text = due(done, total, m_clock.elapsed());
    if (text.isEmpty())
        return;
    // A carriage return plus erase-to-end-of-line, so a line shorter than the last one leaves no
    // tail of it behind.
    const QByteArray bytes = ("\r\033[K" + text).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), m_out);
    std::fflush(m_out);
}

void ProgressBar::clear()
{
    if (!m_shown)
        return;
    std::fputs("\r\033[K", m_out);
    std::fflush(m_out);
    m_shown = false;
}
