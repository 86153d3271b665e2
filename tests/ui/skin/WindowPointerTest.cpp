// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/skin/WindowPointer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTreeView>

namespace
{

struct Window {
    Window()
    {
        pointer.trackHover(*button, WindowPointer::Custom);
        pointer.trackHover(*frame, WindowPointer::Default);
        pointer.trackHover(*list, WindowPointer::Default);
        pointer.trackHover(form, WindowPointer::Default);
    }

    // As the window system delivers it: to the widget under the pointer, from
    // where an ignored move travels on to the parents.
    void moveOver(QWidget* widget)
    {
        // The point (2, 2) is local to the target, and its global position is mapped from the same
        // widget so that both coordinates describe one spot.
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        // The clock starts at 1000, so the first move is stamped 1001 and each later move gets a
        // strictly larger timestamp than the one before.
        move.setTimestamp(++time);
        QCoreApplication::sendEvent(widget, &move);
    }

    quint64 time = 1000;

    // The form is declared before its children and the pointer, so it exists when they are built
    // from it. It is destroyed last, and it deletes the three child widgets.
    QWidget form;
    QPushButton* button = new QPushButton(&form);
    QGroupBox* frame = new QGroupBox(&form);
    QTreeView* list = new QTreeView(&form);
    WindowPointer pointer { form };
};

// A 32 by 32 red image with its hot spot at (11, 1); the last test checks that hot spot on the
// form.
QCursor hand()
{
    QPixmap image(32, 32);
    image.fill(Qt::red);
    return QCursor(image, 11, 1);
}

} // namespace

TEST(WindowPointer, hoverTakesHandOverButtonsAndArrowElsewhereButKeepsBusyPointer)
{
    // Each case gives the value set before the move, the name of the widget moved over, and the
    // value expected afterwards.
    const struct {
        int before;
        const char* over;
        int after;
    } cases[] = {
        { WindowPointer::Default, "button", WindowPointer::Custom },
        { WindowPointer::Custom, "frame", WindowPointer::Default },
        { WindowPointer::Custom, "list", WindowPointer::Default },
        { WindowPointer::Custom, "window", WindowPointer::Default },
        { WindowPointer::Hourglass, "button", WindowPointer::Hourglass },
        { WindowPointer::Hourglass, "frame", WindowPointer::Hourglass },
        { WindowPointer::Hourglass, "list", WindowPointer::Hourglass },
        { WindowPointer::Hourglass, "window", WindowPointer::Hourglass },
    };
    for (const auto& c : cases) {
        // The trace reads, for example, "frame from " followed by the starting value as a number.
        SCOPED_TRACE(std::string(c.over) + " from " + std::to_string(c.before));
        Window window;
        window.pointer.setValue(c.before);
        // For the list, the move goes to its viewport, because a tree view's scroll area receives
        // mouse events there. The viewport itself is not tracked, so the result depends on the
        // move travelling on to its parents.
        const std::map<std::string, QWidget*> targets { { "button", window.button },
            { "frame", window.frame }, { "list", window.list->viewport() }, { "window", &window.form } };
        window.moveOver(targets.at(c.over));
        EXPECT_EQ(window.pointer.value(), c.after);
    }
}

TEST(WindowPointer, movingFromButtonToWindowAndBackSwitchesEachTime)
{
    Window window;
    // Two passes show that the switch works in both directions more than once.
    for (int pass = 0; pass < 2; ++pass) {
        window.moveOver(window.button);
        EXPECT_EQ(window.pointer.value(), WindowPointer::Custom);
        window.moveOver(&window.form);
        EXPECT_EQ(window.pointer.value(), WindowPointer::Default);
    }
    // Once a long command ends with the arrow, the next move over a button shows the hand again.
    window.pointer.setValue(WindowPointer::Hourglass);
    // While the hourglass shows, this move leaves the value unchanged, as the first test shows.
    window.moveOver(window.button);
    window.pointer.setValue(WindowPointer::Default);
    window.moveOver(window.button);
    EXPECT_EQ(window.pointer.value(), WindowPointer::Custom);
}

TEST(WindowPointer, enteringAButtonShowsTheHand)
{
    Window window;
    // A bare Enter event, with no mouse move, is enough to switch to the hand.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(window.button, &enter);
    EXPECT_EQ(window.pointer.value(), WindowPointer::Custom);
}

TEST(WindowPointer, valueDecidesTheWindowsPointer)
{
    Window window;
    window.pointer.setValue(WindowPointer::Custom);
    // With Custom chosen but no image set, the form falls back to the arrow shape.
    EXPECT_EQ(window.form.cursor().shape(), Qt::ArrowCursor) << "no image loaded: the arrow";

    window.pointer.setMouseIcon(hand());
    EXPECT_EQ(window.form.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(window.form.cursor().hotSpot(), QPoint(11, 1));
    // Buttons have no pointer of their own and show the window's.
    EXPECT_EQ(window.button->cursor().shape(), Qt::BitmapCursor);

    // Hourglass maps to Qt's wait cursor, and Default maps back to the arrow.
    window.pointer.setValue(WindowPointer::Hourglass);
    EXPECT_EQ(window.form.cursor().shape(), Qt::WaitCursor);
    window.pointer.setValue(WindowPointer::Default);
    EXPECT_EQ(window.form.cursor().shape(), Qt::ArrowCursor);
}
