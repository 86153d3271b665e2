// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "filelist/ThrottledEventYield.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

// The yield of a folder walk run from the main window: lets window events
// through (throttled), so the window repaints and the list can be edited, and
// answers that the walk stops once the window has been closed or destroyed,
// so it does not run on with no one to see it.
class WindowWalkYield : public QObject
{
public:
    explicit WindowWalkYield(QWidget& window);

    // Whether the walk goes on.
    bool operator()();
    bool windowGone() const { return m_closed || !m_window; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    bool m_closed = false;
    ThrottledEventYield m_events;
};
