// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/skin/WindowPointer.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace
{

const char* const HoverValue = "vellumineHoverPointer";

} // namespace

WindowPointer::WindowPointer(QWidget& window)
    : QObject(&window)
    , m_window(window)
{
}

void WindowPointer::setValue(int value)
{
    m_value = value;
    apply();
}

void WindowPointer::setMouseIcon(const std::optional<QCursor>& icon)
{
    m_icon = icon;
    apply();
}

void WindowPointer::hover(int wanted)
{
    if (m_value != Hourglass && m_value != wanted)
        setValue(wanted);
}

void WindowPointer::trackHover(QWidget& widget, int wanted)
{
    QList<QWidget*> surfaces { &widget };
    if (auto* area = qobject_cast<QAbstractScrollArea*>(&widget))
        surfaces << area->viewport();
    for (QWidget* surface : surfaces) {
        surface->setProperty(HoverValue, wanted);
        surface->setMouseTracking(true);
        surface->installEventFilter(this);
    }
}

bool WindowPointer::eventFilter(QObject* watched, QEvent* event)
{
    // Every event of the watched widgets passes here; only two kinds matter.
    if (event->type() != QEvent::Enter && event->type() != QEvent::MouseMove)
        return false;
    const QVariant wanted = watched->property(HoverValue);
    if (!wanted.isValid())
        return false;
    if (event->type() == QEvent::Enter) {
        hover(wanted.toInt());
    } else if (event->type() == QEvent::MouseMove) {
        // A move a button ignores travels on to the frame or window below it, as
        // a copy with the same time and place; only the widget under the pointer
        // has its say.
        const auto* move = static_cast<QMouseEvent*>(event);
        const std::pair<quint64, QPointF> key { move->timestamp(), move->globalPosition() };
        if (key != m_lastMove) {
            m_lastMove = key;
            hover(wanted.toInt());
        }
    }
    return false;
}

void WindowPointer::apply()
{
    switch (m_value) {
    case Hourglass:
        m_window.setCursor(Qt::WaitCursor);
        break;
    case Custom:
        m_window.setCursor(m_icon.value_or(QCursor(Qt::ArrowCursor)));
        break;
    default:
        m_window.setCursor(Qt::ArrowCursor);
        break;
    }
}
