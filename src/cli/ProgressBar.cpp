// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ProgressBar.h"

namespace
{

constexpr qint64 kFirstDrawMs = 1000;
constexpr qint64 kRedrawMs = 100;
constexpr int kBarWidth = 24;

} // namespace

ProgressBar::ProgressBar(std::FILE* out, bool enabled)
    : m_out(out)
    , m_enabled(enabled)
{
    m_clock.start();
}

QString ProgressBar::line(qsizetype done, qsizetype total, qint64 elapsedMs)
{
    const int filled = total > 0 ? int(done * kBarWidth / total) : 0;
    const double seconds = double(elapsedMs) / 1000.0;
    const double rate = seconds > 0 ? double(done) / seconds : 0.0;
    return QStringLiteral("[%1%2] %3/%4 files, %5 files/s")
        .arg(QString(filled, QLatin1Char('#')), QString(kBarWidth - filled, QLatin1Char('.')))
        .arg(done)
        .arg(total)
        .arg(rate, 0, 'f', 1);
}

QString ProgressBar::due(qsizetype done, qsizetype total, qint64 elapsedMs)
{
    if (!m_enabled || elapsedMs < kFirstDrawMs)
        return {};
    if (m_shown && m_lastDrawMs >= 0 && elapsedMs - m_lastDrawMs < kRedrawMs)
        return {};
    m_lastDrawMs = elapsedMs;
    m_shown = true;
    return line(done, total, elapsedMs);
}

void ProgressBar::update(qsizetype done, qsizetype total)
{
    const QString text = due(done, total, m_clock.elapsed());
    if (text.isEmpty())
        return;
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
