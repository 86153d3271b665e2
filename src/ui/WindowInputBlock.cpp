// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowInputBlock.h"

#include <QCoreApplication>
#include <QEvent>

WindowInputBlock::WindowInputBlock(QWidget& window)
    : m_window(&window)
{
    // Installed on the application object, the filter sees every event for every object before
    // that object does, so each control of the window is covered without a filter of its own. The
    // destructor removes it, which ends the block.
    QCoreApplication::instance()->installEventFilter(this);
}

WindowInputBlock::~WindowInputBlock()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool WindowInputBlock::isInput(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    // Enter and hover events count as input too, so hover reactions such as pointer changes stay
    // off while the window is blocked.
    case QEvent::Enter:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        return true;
    default:
        return false;
    }
}

bool WindowInputBlock::eventFilter(QObject* watched, QEvent* event)
{
    // The QPointer turns null once the window is destroyed, and the filter then lets everything
    // through. Non-widget objects and non-input events, such as paint and close, always pass.
    if (!m_window || !watched->isWidgetType() || !isInput(*event))
        return false;
    // window() is the top-level window of the control, so input to any other top-level window,
    // such as a progress window, passes.
    if (static_cast<QWidget*>(watched)->window() != m_window)
        return false;
    // Taken and refused: a key is not passed on to a shortcut, a drag is not accepted.
    event->setAccepted(event->type() == QEvent::ShortcutOverride);
    // Returning true consumes the event, so the control under it never receives it.
    return true;
}
