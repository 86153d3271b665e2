// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Form1Ui.h"
#include "ui/FileListView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace
{

// One expected control: its object name, the class it must inherit, the object name of its direct
// parent, the text it shows, and its rectangle in twips relative to that parent.
struct Control {
    const char* name;
    const char* kind;
    const char* container;
    QString caption;
    int left, top, width, height; // twips
};

// Controls inside a frame have positions relative to the frame, so Label4 at 240,330 lies within
// Frame1; for a line edit the caption is its initial text, empty here.
const Control layout[] = {
    { "PushButton2", "QPushButton", "Form1", "Help", 120, 120, 7800, 405 },
    { "ListView1", "FileListView", "Form1", "", 120, 630, 7800, 1575 },
    { "PushButton1", "QPushButton", "Form1", "Add Files", 120, 2295, 3840, 405 },
    { "PushButton5", "QPushButton", "Form1", "Add All Files In Folder", 4080, 2295, 3840, 405 },
    { "PushButton7", "QPushButton", "Form1", "Clear List", 120, 2805, 3840, 405 },
    { "PushButton3", "QPushButton", "Form1", "Load Sample/Example Files", 4080, 2805, 3840, 405 },
    { "Frame1", "QGroupBox", "Form1", "Remove Text Between X and Y (Repeatedly)", 120, 3270, 7800, 1245 },
    { "Frame3", "QGroupBox", "Form1", "Options", 120, 4560, 7800, 1065 },
    { "Frame2", "QGroupBox", "Form1", "Additional Feature: Replace", 120, 5700, 7800, 765 },
    { "Frame4", "QGroupBox", "Form1", "Save Results To This Folder", 120, 6540, 7800, 810 },
    { "PushButton8", "QPushButton", "Form1", "Start Removing", 120, 7470, 7800, 405 },
    { "Label4", "QLabel", "Frame1", "Start With (X):", 240, 330, 1455, 255 },
    { "Text1", "QLineEdit", "Frame1", "", 1680, 300, 5895, 345 },
    { "Label3", "QLabel", "Frame1", "End With (Y):", 240, 780, 1455, 255 },
    { "Text2", "QLineEdit", "Frame1", "", 1680, 750, 5895, 345 },
    { "Check2", "QCheckBox", "Frame3", "Add enter after removing", 240, 300, 2685, 255 },
    { "Check10", "QCheckBox", "Frame3",
        "In addition to removing between, remove 'Start with' and 'End with' also", 240, 650, 6405, 255 },
    { "Label5", "QLabel", "Frame2", "Instead of removing, replace with this text:", 240, 300, 3600, 225 },
    { "Text5", "QLineEdit", "Frame2", "", 3960, 255, 3615, 345 },
    { "Text3", "QLineEdit", "Frame4", "", 240, 300, 6630, 345 },
    { "PushButton4", "QPushButton", "Frame4", "...", 6960, 300, 600, 345 },
};

// Gives the text a widget shows: button or check box text (QCheckBox is a QAbstractButton), label
// text, line edit contents or group box title; any other kind, such as FileListView, gives an
// empty text.
QString captionOf(const QWidget* w)
{
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    return QString();
}

// Twips to pixels at 15 twips per pixel, rounded to nearest: 650 gives 43.33 and so 43, 7800 gives
// exactly 520.
int px(int twips)
{
    return qRound(twips / 15.0);
}

class Form1UiTest : public ::testing::Test
{
protected:
    // setupUi runs in the constructor body, after both members exist, so every test starts with
    // all controls built onto form.
    Form1UiTest() { ui.setupUi(&form); }
    QWidget form;
    Form1Ui ui;
};

} // namespace

TEST_F(Form1UiTest, everyControl_hasItsNameKindCaptionContainerAndGeometry)
{
    EXPECT_EQ(form.objectName(), "Form1");
    for (const Control& c : layout) {
        SCOPED_TRACE(c.name);
        auto* w = form.findChild<QWidget*>(c.name);
        // A missing control ends the test here, since the checks below would dereference a null
        // pointer.
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->inherits(c.kind));
        // The direct parent must be the listed container, so a control placed on the form instead
        // of inside its frame fails here.
        EXPECT_EQ(w->parentWidget()->objectName(), c.container);
        EXPECT_EQ(captionOf(w), c.caption);
        // Every coordinate is rounded on its own, so width and height come from the twip sizes,
        // not from rounded right and bottom edges.
        EXPECT_EQ(w->geometry(), QRect(px(c.left), px(c.top), px(c.width), px(c.height)));
    }
    // The members carry the same controls as the names.
    EXPECT_EQ(ui.Text1, form.findChild<QLineEdit*>("Text1"));
    EXPECT_EQ(ui.Check10, form.findChild<QCheckBox*>("Check10"));
    EXPECT_EQ(ui.ListView1, form.findChild<FileListView*>("ListView1"));
    EXPECT_EQ(ui.PushButton8, form.findChild<QPushButton*>("PushButton8"));
    // Check10's top of 650 twips checked directly as 43 pixels, which also pins the rounding rule.
    EXPECT_EQ(ui.Check10->geometry().top(), 43); // 650 twips
}

TEST_F(Form1UiTest, fonts_areArialBold_nineForControlsAndElevenAndAQuarterForPushButtons)
{
    for (const Control& c : layout) {
        SCOPED_TRACE(c.name);
        const QFont font = form.findChild<QWidget*>(c.name)->font();
        EXPECT_EQ(font.family(), "Arial");
        EXPECT_EQ(font.weight(), QFont::Bold);
        EXPECT_FALSE(font.italic() || font.underline() || font.strikeOut());
        // Push buttons must use 11.25 points and every other control 9; kind is a C string, so it
        // is compared through QByteArray rather than by pointer.
        EXPECT_DOUBLE_EQ(font.pointSizeF(), QByteArray(c.kind) == "QPushButton" ? 11.25 : 9.0);
    }
}

TEST_F(Form1UiTest, window_isFixedAtItsClientSize_withMinimiseButNoMaximise_onWhite)
{
    // Equal minimum and maximum sizes of 536 by 533 pixels fix the client area, so the window
    // cannot be resized.
    EXPECT_EQ(form.minimumSize(), QSize(536, 533));
    EXPECT_EQ(form.maximumSize(), QSize(536, 533));
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(Qt::white));
    // Frames and push buttons carry white as well, not just the window.
    EXPECT_EQ(ui.Frame3->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(ui.PushButton1->palette().color(QPalette::Button), QColor(Qt::white));
    EXPECT_EQ(ui.ListView1->toolTip(),
        "Drag and drop files here. Double-click item to remove it. Move bar to right "
        "and out of window to reveal full names.");
}

TEST_F(Form1UiTest, tab_walksTheControlsInTabIndexOrder_andShiftTabWalksBack)
{
    // The list ends with Text1 again, so the walk also checks that Tab wraps from the last control
    // back to the first.
    const QStringList order
        = { "Text1", "Text2", "ListView1", "PushButton1", "PushButton5", "PushButton7", "PushButton8",
              "PushButton2", "PushButton3", "Text3", "PushButton4", "Check2", "Check10", "Text5", "Text1" };
    // Keyboard focus only moves in a shown, active window, so the test waits for activation before
    // tabbing.
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ui.Text1->setFocus();
    for (int i = 1; i < order.size(); ++i) {
        // Each Tab goes to whichever widget holds focus now, so the loop follows the real focus
        // chain rather than the list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget()->objectName(), order[i])
            << "after " << order[i - 1].toStdString();
    }
    // Walking back from the next-to-last entry to the first visits the chain reversed, starting
    // with the wrap from Text1 to Text5.
    for (qsizetype i = order.size() - 2; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget()->objectName(), order[i]);
    }
}

TEST_F(Form1UiTest, enterAndReturn_pressTheFocusedPushButton)
{
    int clicks = 0;
    QObject::connect(ui.PushButton4, &QPushButton::clicked, [&clicks] { ++clicks; });
    // Both Return and the keypad's Enter must click the focused button; the keys go straight to
    // the button without showing the window.
    QTest::keyClick(ui.PushButton4, Qt::Key_Return);
    QTest::keyClick(ui.PushButton4, Qt::Key_Enter);
    EXPECT_EQ(clicks, 2);
}

TEST_F(Form1UiTest, textBoxes_haveNoLengthLimit)
{
    // 100000 characters exceeds QLineEdit's default maximum length of 32767, so the whole text
    // survives only if that limit was lifted.
    const QString longText(100000, QChar('y'));
    ui.Text3->setText(longText);
    EXPECT_EQ(ui.Text3->text(), longText);
}
