// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Form1Ui.h"

#include <QCoreApplication>

#include "ui/FileListView.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

namespace
{

// The common font: Arial bold at a size in points, 9 for most controls and 11.25 for push buttons.
QFont arialBold(double pointSize)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Bold);
    // Hinted advances, as the window system of the design draws them, keep
    // every caption inside its designed width.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// Creates a control on parent under its design name, in the 9-point font, placed by a twips
// rectangle converted to pixels; the parent owns it.
template <class Control>
Control* place(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setFont(arialBold(9));
    control->setGeometry(twips::toPixels(left, top, width, height));
    return control;
}

// For controls that take a caption through setText; group boxes take theirs through setTitle and
// use the overload above.
template <class Control>
Control* place(
    QWidget* parent, const char* name, const QString& caption, int left, int top, int width, int height)
{
    auto* control = place<Control>(parent, name, left, top, width, height);
    control->setText(caption);
    return control;
}

QPushButton* pushButton(
    QWidget* parent, const char* name, const QString& caption, int left, int top, int width, int height)
{
    auto* button = place<QPushButton>(parent, name, caption, left, top, width, height);
    // Replaces the 9-point font that place gave.
    button->setFont(arialBold(11.25));
    // Enter presses the focused button as Space does; outside a dialog Qt
    // leaves Enter to the window unless the button asks for it.
    button->setAutoDefault(true);
    // A copy of the palette with a white button colour, so the face is white wherever the style
    // paints with that colour.
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, Qt::white);
    button->setPalette(palette);
    return button;
}

QLineEdit* textBox(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* box = place<QLineEdit>(parent, name, left, top, width, height);
    // A text box has no length limit: a long stored value must come back whole.
    box->setMaxLength(std::numeric_limits<int>::max());
    return box;
}

QLabel* label(
    QWidget* parent, const char* name, const QString& caption, int left, int top, int width, int height)
{
    auto* text = place<QLabel>(parent, name, caption, left, top, width, height);
    // Captions sit at the top left of their designed box, and as plain text their characters are
    // shown just as written.
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setTextFormat(Qt::PlainText);
    return text;
}

QGroupBox* frame(
    QWidget* parent, const char* name, const QString& caption, int left, int top, int width, int height)
{
    // The caption goes in through setTitle, not setText, so the overload without a caption is
    // used.
    auto* box = place<QGroupBox>(parent, name, left, top, width, height);
    box->setTitle(caption);
    // A frame: a thin border whose top edge carries the caption; the border
    // starts halfway down the caption so the controls keep their designed places.
    box->setStyleSheet(
        QStringLiteral("QGroupBox { border: 1px solid #a0a0a0; margin-top: 7px; }"
                       "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }"));
    return box;
}

} // namespace

void Form1Ui::setupUi(QWidget* form)
{
    // Tab order comes last because it links controls that both earlier steps create; run earlier,
    // its pointers would still be null.
    setupTopLevel(form);
    setupFrames(form);
    setupTabOrder();
}

void Form1Ui::setupTopLevel(QWidget* form)
{
    form->setObjectName(QStringLiteral("Form1"));
    form->setWindowTitle(QStringLiteral("Form1"));
    // Fixed single border: a close box, a minimise button, no maximise, no resizing.
    form->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // ClientWidth and ClientHeight already hold pixel values, so no twips conversion is made here.
    form->setFixedSize(ClientWidth, ClientHeight);
    form->setFont(arialBold(9));
    // The white window colour shows only because the background is filled automatically.
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, Qt::white);
    form->setPalette(palette);
    form->setAutoFillBackground(true);

    // Top-level places are twips from the client corner: every column starts at 120, full-width
    // controls are 7800 wide, and half-width buttons of 3840 sit side by side at 120 and 4080.
    PushButton2 = pushButton(
        form, "PushButton2", QCoreApplication::translate("Form1Ui", "Help"), 120, 120, 7800, 405);
    ListView1 = place<FileListView>(form, "ListView1", 120, 630, 7800, 1575);
    ListView1->setToolTip(QCoreApplication::translate("Form1Ui",
        "Drag and drop files here. Double-click item to remove it. Move bar to "
        "right and out of window to reveal full names."));
    PushButton1 = pushButton(
        form, "PushButton1", QCoreApplication::translate("Form1Ui", "Add Files"), 120, 2295, 3840, 405);
    PushButton5 = pushButton(form, "PushButton5",
        QCoreApplication::translate("Form1Ui", "Add All Files In Folder"), 4080, 2295, 3840, 405);
    PushButton7 = pushButton(
        form, "PushButton7", QCoreApplication::translate("Form1Ui", "Clear List"), 120, 2805, 3840, 405);
    PushButton3 = pushButton(form, "PushButton3",
        QCoreApplication::translate("Form1Ui", "Load Sample/Example Files"), 4080, 2805, 3840, 405);
    PushButton8 = pushButton(
        form, "PushButton8", QCoreApplication::translate("Form1Ui", "Start Removing"), 120, 7470, 7800, 405);
}

void Form1Ui::setupFrames(QWidget* form)
{
    // Controls in a frame are placed relative to the frame, so Text1 at 1680, 300 lies 1800 twips
    // from the window's left and 3570 from its top.
    Frame1 = frame(form, "Frame1",
        QCoreApplication::translate("Form1Ui", "Remove Text Between X and Y (Repeatedly)"), 120, 3270, 7800,
        1245);
    Label4 = label(
        Frame1, "Label4", QCoreApplication::translate("Form1Ui", "Start With (X):"), 240, 330, 1455, 255);
    Text1 = textBox(Frame1, "Text1", 1680, 300, 5895, 345);
    Label3 = label(
        Frame1, "Label3", QCoreApplication::translate("Form1Ui", "End With (Y):"), 240, 780, 1455, 255);
    Text2 = textBox(Frame1, "Text2", 1680, 750, 5895, 345);

    Frame3 = frame(form, "Frame3", QCoreApplication::translate("Form1Ui", "Options"), 120, 4560, 7800, 1065);
    Check2 = place<QCheckBox>(Frame3, "Check2",
        QCoreApplication::translate("Form1Ui", "Add enter after removing"), 240, 300, 2685, 255);
    Check10 = place<QCheckBox>(Frame3, "Check10",
        QCoreApplication::translate(
            "Form1Ui", "In addition to removing between, remove 'Start with' and 'End with' also"),
        240, 650, 6405, 255);

    Frame2 = frame(form, "Frame2", QCoreApplication::translate("Form1Ui", "Additional Feature: Replace"), 120,
        5700, 7800, 765);
    Label5 = label(Frame2, "Label5",
        QCoreApplication::translate("Form1Ui", "Instead of removing, replace with this text:"), 240, 300,
        3600, 225);
    Text5 = textBox(Frame2, "Text5", 3960, 255, 3615, 345);

    Frame4 = frame(form, "Frame4", QCoreApplication::translate("Form1Ui", "Save Results To This Folder"), 120,
        6540, 7800, 810);
    Text3 = textBox(Frame4, "Text3", 240, 300, 6630, 345);
    // The button shares Text3's row and starts just past its right end, 240 + 6630 = 6870, with a
    // gap up to 6960.
    PushButton4 = pushButton(Frame4, "PushButton4", QStringLiteral("..."), 6960, 300, 600, 345);
}

void Form1Ui::setupTabOrder()
{
    // Fourteen controls in Tab order; labels and frames are left out.
    QWidget* const order[] = { Text1, Text2, ListView1, PushButton1, PushButton5, PushButton7, PushButton8,
        PushButton2, PushButton3, Text3, PushButton4, Check2, Check10, Text5 };
    // Each neighbouring pair is linked in turn, so the 14 controls need 13 calls.
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
