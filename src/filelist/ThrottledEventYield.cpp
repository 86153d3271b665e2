// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelist/ThrottledEventYield.h"

#include <QCoreApplication>

ThrottledEventYield::ThrottledEventYield(int intervalMs)
    : m_intervalMs(intervalMs)
{
}

bool ThrottledEventYield::operator()()
{
    // The timer starts invalid, so the first call handles events at once; after that, at most once
    // per interval.
    if (m_sinceLast.isValid() && m_sinceLast.elapsed() < m_intervalMs)
        return true;
    QCoreApplication::processEvents();
    m_sinceLast.start();
    return true;
}
