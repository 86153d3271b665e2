// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Form1.h"

#include "app/AddFilesCommand.h"
#include "app/ClearListCommand.h"
#include "app/DataFolder.h"
#include "app/DropCommand.h"
#include "app/FileListHandlers.h"
#include "app/FolderScanCommand.h"
#include "app/HelpCommand.h"
#include "app/ResultsFolderCommand.h"
#include "app/SampleFilesCommand.h"
#include "app/StartRemovingCommand.h"
#include "engine/RemovalOptions.h"
#include "settings/DefaultResultsFolder.h"
#include "settings/SettingsStore.h"
#include "splash/Splash.h"
#include "ui/CheckBoxValue.h"
#include "ui/CloseRequestWatch.h"
#include "ui/FileDropRefusal.h"
#include "ui/FileListView.h"
#include "ui/PlatformUi.h"
#include "ui/skin/CursorFile.h"
#include "ui/skin/SkinLoader.h"
#include "ui/skin/WindowPointer.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>

namespace
{

QIcon programIcon()
{
    QIcon icon;
    for (const int size : { 16, 24, 32, 48, 64, 128, 256 })
        icon.addFile(QStringLiteral(":/icons/vellumine-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

Form1::Form1(
    PlatformUi& ui, SettingsStore& settings, Main::RandomDraw homePageDraw, const QString& programFolder)
    : m_ui(ui)
    , m_settings(settings)
    , m_homePageDraw(std::move(homePageDraw))
    , m_programFolder(
          programFolder.isEmpty() ? DataFolder::of(QCoreApplication::applicationDirPath()) : programFolder)
    , m_pointer(new WindowPointer(*this))
    , m_splash(std::make_unique<Splash>(settings, m_programFolder))
{
    setupUi(this);
    connectInputHandlers();
    connectHoverHandlers();
    connectCommands();
    for (QLineEdit* box : { Text1, Text2, Text3, Text5 })
        new FileDropRefusal(*box);
}

Form1::~Form1() = default;

void Form1::Form_Load()
{
    ApplySkin();
    Main::CenterOnScreen(*this, m_ui.screenSize());
    LoadHandPointer();
    Main::OpenHomePageByChance(m_ui, m_homePageDraw);
    SplashShow();
    setWindowTitle(PlatformUi::ApplicationTitle);
    setWindowIcon(programIcon());
    ListView1->addColumn(QCoreApplication::translate("Form1", "File(s)"), 7000);
    RestoreInputs();
    Text1->setFocus();
}

// Step 1. Without a skin the window keeps the white colours of its layout.
void Form1::ApplySkin()
{
    SkinLoader(m_programFolder).ApplySkin(*this);
}

// Step 3. Without a readable hand image, MousePointer 99 shows the arrow.
void Form1::LoadHandPointer()
{
    if (const auto hand = CursorFile::load(m_programFolder + QStringLiteral("/HAND-M.CUR")))
        setMouseIcon(hand->cursor());
}

// Step 5. Without a start-up picture, start-up goes on at once.
void Form1::SplashShow()
{
    m_splash->setScreenSize(m_ui.screenSize());
    m_splash->SplashShow();
}

// Putting a value into a control raises its handler, which writes the value
// back; on a first start that is how "Text3" comes into being.
void Form1::RestoreInputs()
{
    Text1->setText(m_settings.read(QStringLiteral("Text1")));
    Text2->setText(m_settings.read(QStringLiteral("Text2")));
    Text5->setText(m_settings.read(QStringLiteral("Text5")));
    CheckBoxValue::set(
        *Check10, CheckBoxValue::fromText(m_settings.read(QStringLiteral("Check10"), QStringLiteral("0"))));
    CheckBoxValue::set(
        *Check2, CheckBoxValue::fromText(m_settings.read(QStringLiteral("Check2"), QStringLiteral("0"))));
    Text3->setText(m_settings.read(QStringLiteral("Text3"), DefaultResultsFolder()));
}

void Form1::connectInputHandlers()
{
    connect(Text1, &QLineEdit::textChanged, this, &Form1::Text1_Change);
    connect(Text2, &QLineEdit::textChanged, this, &Form1::Text2_Change);
    connect(Text3, &QLineEdit::textChanged, this, &Form1::Text3_Change);
    connect(Text5, &QLineEdit::textChanged, this, &Form1::Text5_Change);
    connect(Check10, &QCheckBox::stateChanged, this, &Form1::Check10_Click);
    connect(Check2, &QCheckBox::stateChanged, this, &Form1::Check2_Click);
}

// The hover handlers: the hand over every push button, the arrow over the
// window, its frames and the list; the busy pointer is never replaced.
void Form1::connectHoverHandlers()
{
    for (QPushButton* button :
        { PushButton1, PushButton2, PushButton3, PushButton4, PushButton5, PushButton7, PushButton8 })
        m_pointer->trackHover(*button, Custom);
    for (QWidget* surface :
        std::initializer_list<QWidget*> { this, Frame1, Frame2, Frame3, Frame4, ListView1 })
        m_pointer->trackHover(*surface, Arrow);
}

// The push buttons (PushButton1_Click ... PushButton8_Click) and the list's
// key, double-click and drop, each handler handing over to its command.
void Form1::connectCommands()
{
    connect(PushButton1, &QPushButton::clicked, this, &Form1::PushButton1_Click);
    connect(PushButton2, &QPushButton::clicked, this, &Form1::PushButton2_Click);
    connect(PushButton7, &QPushButton::clicked, this, &Form1::PushButton7_Click);
    connect(PushButton8, &QPushButton::clicked, this, &Form1::PushButton8_Click);
    connect(ListView1, &FileListView::keyDown, this, &Form1::ListView1_KeyDown);
    connect(ListView1, &FileListView::dblClick, this, &Form1::ListView1_DblClick);
    connect(PushButton3, &QAbstractButton::clicked, this, &Form1::PushButton3_Click);
    connect(PushButton4, &QAbstractButton::clicked, this, &Form1::PushButton4_Click);
    connect(PushButton5, &QAbstractButton::clicked, this, &Form1::PushButton5_Click);
    // Queued: the drop completes for the source at once, and the walk runs after it.
    connect(
        ListView1, &FileListView::filesDropped, this, &Form1::ListView1_OLEDragDrop, Qt::QueuedConnection);
}

void Form1::PushButton1_Click()
{
    AddFilesCommand(m_ui, this, *ListView1).run();
}

void Form1::PushButton2_Click()
{
    HelpCommand(m_ui).run();
}

void Form1::PushButton7_Click()
{
    ClearListCommand(m_ui, *ListView1).run();
}

RemovalOptions Form1::removalInputs() const
{
    RemovalOptions options;
    options.x = Text1->text();
    options.y = Text2->text();
    options.replacement = Text5->text();
    options.delimiterMode = DelimiterModeOf(CheckBoxValue::of(*Check10));
    options.lineBreakFlag = LineBreakFlagOf(CheckBoxValue::of(*Check2));
    options.resultsFolder = Text3->text();
    return options;
}

void Form1::PushButton8_Click()
{
    StartRemovingCommand command(m_ui, *m_pointer, *ListView1, removalInputs());
    m_run = &command;
    // While a box of the run is open, Qt drops the window's close requests.
    const CloseRequestWatch closeWatch(*this, [this] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box || !m_run)
            return false;
        m_closeAfterRun = true;
        m_run->requestClose();
        box->reject();
        return true;
    });
    command.run();
    m_run = nullptr;
    if (m_closeAfterRun)
        Form_Unload();
}

void Form1::ListView1_KeyDown(int key)
{
    FileListHandlers::keyDown(*ListView1, key);
}

void Form1::ListView1_DblClick()
{
    FileListHandlers::dblClick(*ListView1);
}

void Form1::PushButton3_Click()
{
    SampleFilesCommand(m_ui, *ListView1, *Text1, *Text2, m_programFolder).run();
}

void Form1::PushButton4_Click()
{
    ResultsFolderCommand(m_ui, this, *Text3).run();
}

void Form1::PushButton5_Click()
{
    FolderScanCommand(m_ui, m_settings, *this, *m_pointer, *ListView1).run();
}

void Form1::ListView1_OLEDragDrop(const QStringList& paths)
{
    DropCommand(*this, *ListView1).run(paths);
}

void Form1::writeText(const char* key, const QString& text)
{
    m_settings.write(QString::fromLatin1(key), text);
}

void Form1::writeCheck(const char* key, QCheckBox& box)
{
    CheckBoxValue::settle(box);
    m_settings.write(QString::fromLatin1(key), QString::number(CheckBoxValue::of(box)));
}

void Form1::Text1_Change()
{
    writeText("Text1", Text1->text());
}

void Form1::Text2_Change()
{
    writeText("Text2", Text2->text());
}

void Form1::Text3_Change()
{
    writeText("Text3", Text3->text());
}

void Form1::Text5_Change()
{
    writeText("Text5", Text5->text());
}

void Form1::Check10_Click()
{
    writeCheck("Check10", *Check10);
}

void Form1::Check2_Click()
{
    writeCheck("Check2", *Check2);
}

int Form1::MousePointer() const
{
    return m_pointer->value();
}

void Form1::setMousePointer(int shape)
{
    m_pointer->setValue(shape);
}

void Form1::setMouseIcon(const QCursor& cursor)
{
    m_pointer->setMouseIcon(cursor);
}

bool Form1::hasMouseIcon() const
{
    return m_pointer->hasMouseIcon();
}

// Closing the main window ends the program at once, whatever other window
// exists (a hidden start-up picture included); every setting was already
// written when it changed, so nothing is written here.
void Form1::closeEvent(QCloseEvent* event)
{
    // A run under way first ends after the file it is writing, so that no
    // file is left half-written; the program then ends.
    if (m_run) {
        m_closeAfterRun = true;
        m_run->requestClose();
        event->ignore();
        return;
    }
    event->accept();
    Form_Unload();
}

void Form1::Form_Unload()
{
    QCoreApplication::exit(0);
}
