// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/QtPlatformUi.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <functional>

namespace
{

// Runs inspect on the next modal dialog as soon as it is open, so that the
// real dialogs can be driven without a user.
void whenModalOpens(const std::function<void(QWidget*)>& inspect)
{
    // The timer has no parent and removes itself with deleteLater once it has found a dialog.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, inspect] {
        // The call under test blocks inside the dialog's own event loop, so the dialog can only be
        // reached from a timer that ticks within that loop every 10 ms.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopping before inspect runs keeps a later tick from handing the same dialog to
            // inspect a second time while it is being closed.
            timer->stop();
            timer->deleteLater();
            inspect(modal);
        }
    });
    timer->start();
}

} // namespace

TEST(QtPlatformUi, displayText_breaksLinesAtCrLfAndLoneCr)
{
    // Each CR LF and each lone CR becomes one LF, so "\r\r" gives two breaks and an empty line; a
    // plain LF is kept as it is.
    EXPECT_EQ(QtPlatformUi::displayText("a\r\nb\r\rc"), "a\nb\n\nc");
    EXPECT_EQ(QtPlatformUi::displayText("x\ny"), "x\ny");
    // An empty title falls back to the application name.
    EXPECT_EQ(QtPlatformUi::displayTitle(""), "Vellumine");
    EXPECT_EQ(QtPlatformUi::displayTitle("Application Error"), "Application Error");
}

TEST(QtPlatformUi, messageBox_showsButtonsIconTitleAndPlainText_andReturnsTheAnswer)
{
    using Buttons = PlatformUi::Buttons;
    using Answer = PlatformUi::Answer;
    // One row: the buttons asked for, the title passed, the title shown, the icon, the buttons the
    // box must show, the button the test presses and the answer expected back.
    struct Case {
        Buttons buttons;
        QString title;
        QString shownTitle;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons shownButtons;
        QMessageBox::StandardButton press;
        Answer answer;
    };
    const Case cases[] = {
        { Buttons::OkOnly, "", "Vellumine", QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok,
            Answer::Ok },
        { Buttons::YesNo, "", "Vellumine", QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No,
            QMessageBox::Yes, Answer::Yes },
        { Buttons::YesNo, "Question", "Question", QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No,
            QMessageBox::No, Answer::No },
        { Buttons::OkWithWarning, "Application Error", "Application Error", QMessageBox::Warning,
            QMessageBox::Ok, QMessageBox::Ok, Answer::Ok },
    };
    QtPlatformUi ui;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.buttons));
        bool inspected = false;
        // The inspector is armed before messageBox is called, because that call does not return
        // until a button is clicked.
        whenModalOpens([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            // An ASSERT inside the lambda returns only from the lambda, leaving the dialog open.
            ASSERT_NE(box, nullptr);
            inspected = true;
            EXPECT_EQ(box->windowTitle(), c.shownTitle);
            EXPECT_EQ(box->icon(), c.icon);
            EXPECT_EQ(box->standardButtons(), c.shownButtons);
            // Plain text format makes the "<b>" of the prompt show literally instead of as bold.
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            EXPECT_EQ(box->text(), "<b>line</b> 1\nline 2\n\nline 4");
            box->button(c.press)->click();
        });
        EXPECT_EQ(ui.messageBox("<b>line</b> 1\r\nline 2\r\rline 4", c.buttons, c.title), c.answer);
        // This proves the dialog really opened and was driven, rather than messageBox answering
        // without one.
        EXPECT_TRUE(inspected);
    }
}

TEST(QtPlatformUi, inputBox_returnsTheTypedText_orEmptyOnCancel)
{
    QtPlatformUi ui;
    for (const bool accept : { true, false }) {
        whenModalOpens([&](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), "Vellumine");
            EXPECT_EQ(dialog->labelText(), "Extension?\nno dot");
            EXPECT_EQ(dialog->textValue(), "txt");
            dialog->setTextValue("doc");
            accept ? dialog->accept() : dialog->reject();
        });
        // The lone CR in the prompt becomes a line break and the empty title falls back to the
        // application name; rejecting gives an empty text even though the field was changed to
        // "doc".
        EXPECT_EQ(ui.inputBox("Extension?\rno dot", "", "txt"), accept ? "doc" : "");
    }
}

TEST(QtPlatformUi, screenSize_isThePrimaryScreensWholeGeometry)
{
    QtPlatformUi ui;
    // The whole geometry is expected, not the available area that leaves out panels.
    EXPECT_EQ(ui.screenSize(), QGuiApplication::primaryScreen()->geometry().size());
    EXPECT_FALSE(ui.screenSize().isEmpty());
}
