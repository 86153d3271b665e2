#pragma once

#include "ThrottledEventYield.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

// Thrown out of a walk's yield when the window the walk works for has been
// closed: the walk stops at once instead of running on with no one to see it.
// Not a std::exception, so no command guard mistakes it for a failed step.
struct WalkStopped {
};

// The yield of a folder walk run from the main window: lets window events
// through (throttled), so the window repaints and the list can be edited, and
// stops the walk with WalkStopped once the window has been closed or destroyed.
class WindowWalkYield : public QObject
{
public:
    explicit WindowWalkYield(QWidget& window);

    void operator()();
    bool windowGone() const { return m_closed || !m_window; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    bool m_closed = false;
    ThrottledEventYield m_events;
};
