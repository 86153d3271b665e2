/*
 * Tests that a MousePointer watching a form switches to Custom over a tracked button and to
 * Default over the other tracked widgets, leaves Hourglass untouched, and turns its value into the
 * form's cursor. Each test builds a Window holding a form, three children and the pointer. It then
 * delivers mouse moves or an enter event the way the window system would. Finally it reads back
 * the pointer's value or the widgets' cursors.
 */
#include "MousePointer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTreeView>

namespace
{

// Builds a form with a button, a group box and a tree view, each registered with the pointer
// together with the value it should take on hover.
struct Window {
    Window()
    {
        pointer.trackHover(*button, MousePointer::Custom);
        pointer.trackHover(*frame, MousePointer::Default);
        pointer.trackHover(*list, MousePointer::Default);
        pointer.trackHover(form, MousePointer::Default);
    }

    // As the window system delivers it: to the widget under the pointer, from
    // where an ignored move travels on to the parents.
    void moveOver(QWidget* widget)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        // Every move carries a later timestamp than the one before, counting up from 1000.
        move.setTimestamp(++time);
        // sendEvent is synchronous, so the pointer has reacted by the time this returns and
        // value() can be checked at once.
        QCoreApplication::sendEvent(widget, &move);
    }

    quint64 time = 1000;

    QWidget form;
    QPushButton* button = new QPushButton(&form);
    QGroupBox* frame = new QGroupBox(&form);
    QTreeView* list = new QTreeView(&form);
    // Members are built in declaration order, so the pointer is constructed after the children
    // already exist.
    MousePointer pointer { form };
};

QCursor hand()
{
    // A plain 32×32 image with hot spot (11, 1), so tests can recognise the cursor by its bitmap
    // shape and its hot spot.
    QPixmap image(32, 32);
    image.fill(Qt::red);
    return QCursor(image, 11, 1);
}

} // namespace

TEST(MousePointer, hoverTakesHandOverButtonsAndArrowElsewhereButKeepsBusyPointer)
{
    const struct {
        int before;
        const char* over;
        int after;
    } cases[] = {
        { MousePointer::Default, "button", MousePointer::Custom },
        { MousePointer::Custom, "frame", MousePointer::Default },
        { MousePointer::Custom, "list", MousePointer::Default },
        { MousePointer::Custom, "window", MousePointer::Default },
        { MousePointer::Hourglass, "button", MousePointer::Hourglass },
        { MousePointer::Hourglass, "frame", MousePointer::Hourglass },
        { MousePointer::Hourglass, "list", MousePointer::Hourglass },
        { MousePointer::Hourglass, "window", MousePointer::Hourglass },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.over) + " from " + std::to_string(c.before));
        Window window;
        // The starting value is set before the move, so each row tests one transition.
        window.pointer.setValue(c.before);
        const std::map<std::string, QWidget*> targets { { "button", window.button },
            { "frame", window.frame }, { "list", window.list->viewport() }, { "window", &window.form } };
        window.moveOver(targets.at(c.over));
        EXPECT_EQ(window.pointer.value(), c.after);
    }
}

TEST(MousePointer, movingFromButtonToWindowAndBackSwitchesEachTime)
{
    Window window;
    for (int pass = 0; pass < 2; ++pass) {
        window.moveOver(window.button);
        EXPECT_EQ(window.pointer.value(), MousePointer::Custom);
        window.moveOver(&window.form);
        EXPECT_EQ(window.pointer.value(), MousePointer::Default);
    }
    // Once a long command ends with the arrow, the next move over a button shows the hand again.
    window.pointer.setValue(MousePointer::Hourglass);
    // While the value is Hourglass, the move over the button must not change it; this sets up the
    // switch back below.
    window.moveOver(window.button);
    window.pointer.setValue(MousePointer::Default);
    window.moveOver(window.button);
    // The pointer is still over the same button, yet this new move must bring the hand back.
    EXPECT_EQ(window.pointer.value(), MousePointer::Custom);
}

TEST(MousePointer, enteringAButtonShowsTheHand)
{
    Window window;
    // An Enter event on its own, with no move, must be enough.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(window.button, &enter);
    EXPECT_EQ(window.pointer.value(), MousePointer::Custom);
}

TEST(MousePointer, valueDecidesTheWindowsPointer)
{
    Window window;
    window.pointer.setValue(MousePointer::Custom);
    EXPECT_EQ(window.form.cursor().shape(), Qt::ArrowCursor) << "no image loaded: the arrow";

    window.pointer.setMouseIcon(hand());
    EXPECT_EQ(window.form.cursor().shape(), Qt::BitmapCursor);
    // The hot spot must be the one hand() gave the image.
    EXPECT_EQ(window.form.cursor().hotSpot(), QPoint(11, 1));
    // Buttons have no pointer of their own and show the window's.
    EXPECT_EQ(window.button->cursor().shape(), Qt::BitmapCursor);

    window.pointer.setValue(MousePointer::Hourglass);
    // Hourglass shows the wait cursor whether or not an image was loaded.
    EXPECT_EQ(window.form.cursor().shape(), Qt::WaitCursor);
    window.pointer.setValue(MousePointer::Default);
    EXPECT_EQ(window.form.cursor().shape(), Qt::ArrowCursor);
}
