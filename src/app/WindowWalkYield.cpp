// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowWalkYield.h"

#include <QEvent>

WindowWalkYield::WindowWalkYield(QWidget& window)
    : m_window(&window)
{
    window.installEventFilter(this);
}

bool WindowWalkYield::operator()()
{
    m_events();
    return !windowGone();
}

// The main window accepts every close (closing it ends the program), so a
// close event reaching it means the window is going.
bool WindowWalkYield::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Close)
        m_closed = true;
    return false;
}
