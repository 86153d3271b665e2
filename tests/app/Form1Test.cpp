// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/OpenForm.h"
#include "settings/DefaultResultsFolder.h"
#include "settings/SettingsStore.h"
#include "support/TestFiles.h"
#include "ui/CheckBoxValue.h"
#include "ui/FileListView.h"
#include "ui/ScriptedPlatformUi.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace
{

// A Form1 whose start-up steps without bodies of their own record what the
// window looked like when each ran.
class RecordingForm1 : public Form1
{
public:
    // Tests Form1's load, settings persistence, pointer and file-drop handling through
    // RecordingForm1, whose skin, hand and picture steps only log the window's position, opened
    // URLs, title, column count and Text3 at the moment each runs. The fixture keeps settings in a
    // temporary file. load builds the form with a fixed random draw and runs Form_Load. onDisk
    // reads a key through a new SettingsStore over a byte copy of that file. The tests cover
    // first-start defaults, the order of start-up steps, restoring stored values unchanged, a
    // write on every keystroke and click, the draw that opens the home page, closing, and refused
    // drops.
    RecordingForm1(ScriptedPlatformUi& ui, SettingsStore& store, Main::RandomDraw draw)
        : Form1(ui, store, std::move(draw))
        , m_scripted(ui)
    {
    }
    // One line per overridden step, in the order the steps ran.
    QStringList steps;

protected:
    void ApplySkin() override { record("ApplySkin"); }
    void LoadHandPointer() override { record("LoadHandPointer"); }
    void SplashShow() override { record("SplashShow"); }

private:
    void record(const char* step)
    {
        // Each line reads "<step> pos=x,y urls=n title=… columns=n text3=…", the format
        // startupSteps_runInOrder matches.
        steps << QStringLiteral("%1 pos=%2,%3 urls=%4 title=%5 columns=%6 text3=%7")
                     .arg(step)
                     .arg(pos().x())
                     .arg(pos().y())
                     .arg(m_scripted.openedUrls.size())
                     .arg(windowTitle())
                     .arg(ListView1->listModel().columnCount())
                     .arg(Text3->text());
    }

    // Held so that record can count the URLs opened up to each step.
    ScriptedPlatformUi& m_scripted;
};

class Form1Test : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path = dir.filePath("Vellumine.conf");
    SettingsStore store { path };
    ScriptedPlatformUi ui;

    // The lambda returns draw on every call; 50 is the default.
    std::unique_ptr<RecordingForm1> load(int draw = 50)
    {
        auto form = std::make_unique<RecordingForm1>(ui, store, [draw] { return draw; });
        form->Form_Load();
        return form;
    }
    QStringList storedKeys() const { return QSettings(path, QSettings::IniFormat).allKeys(); }
    // The value as the file on disk holds it, bypassing every cache.
    QString onDisk(const QString& key) const
    {
        // The copy lives in its own temporary folder, which is removed when the function returns.
        QTemporaryDir copyDir;
        const QString copy = copyDir.filePath("copy.conf");
        testfiles::writeBytes(copy, testfiles::readBytes(path));
        // "<missing>" comes back when the key is absent.
        return SettingsStore(copy).read(key, "<missing>");
    }
};

} // namespace

TEST_F(Form1Test, firstStart_showsDefaults_writesOnlyText3_andSetsTitleIconColumnAndPosition)
{
    auto form = load();
    EXPECT_EQ(form->Text1->text(), "");
    EXPECT_EQ(form->Text2->text(), "");
    EXPECT_EQ(form->Text5->text(), "");
    EXPECT_EQ(CheckBoxValue::of(*form->Check10), 0);
    EXPECT_EQ(CheckBoxValue::of(*form->Check2), 0);
    EXPECT_EQ(form->Text3->text(), DefaultResultsFolder());
    // A first start stores only Text3, holding the default results folder.
    EXPECT_EQ(storedKeys(), QStringList { "Text3" });
    EXPECT_EQ(onDisk("Text3"), DefaultResultsFolder());

    EXPECT_EQ(form->windowTitle(), "Vellumine");
    EXPECT_FALSE(form->windowIcon().isNull());
    // The window icon carries seven image sizes.
    EXPECT_EQ(form->windowIcon().availableSizes().size(), 7);
    EXPECT_EQ(form->ListView1->listModel().columnCount(), 1);
    EXPECT_EQ(form->ListView1->listModel().headerData(0, Qt::Horizontal).toString(), "File(s)");
    EXPECT_EQ(form->ListView1->header()->sectionSize(0), 467);
    EXPECT_EQ(form->ListView1->count(), 0);
    EXPECT_EQ(form->pos(), QPoint(372, 245));
    EXPECT_EQ(form->MousePointer(), Form1::Arrow);
    EXPECT_TRUE(ui.openedUrls.empty());
    EXPECT_TRUE(ui.messageBoxes.empty());
}

TEST_F(Form1Test, startupSteps_runInOrder)
{
    ui.screen = QSize(1920, 1080);
    auto form = load(7);
    // At every hooked step the title, columns and Text3 are still as they were before Form_Load
    // set them.
    const QString fresh = "title=Form1 columns=0 text3=";
    // ApplySkin runs before the window moves, at (0, 0); the move to (692, 273) happens before
    // LoadHandPointer; draw 7 opens one URL between the hand and the picture.
    EXPECT_EQ(form->steps,
        (QStringList { "ApplySkin pos=0,0 urls=0 " + fresh, "LoadHandPointer pos=692,273 urls=0 " + fresh,
            "SplashShow pos=692,273 urls=1 " + fresh }));
    EXPECT_EQ(form->windowTitle(), "Vellumine");
}

TEST_F(Form1Test, storedValues_areRestoredInOrder_andWrittenBackUnchanged)
{
    // The values cover leading spaces with CR LF, quotes with punctuation, non-ASCII text, check
    // values 1 and 2, and an empty Text3.
    const std::pair<QString, QString> stored[] = {
        { "Text1", "  <start>\r\n" },
        { "Text2", "end \"Y\"; #=," },
        { "Text5", QString::fromUtf8("ré€") },
        { "Check10", "1" },
        { "Check2", "2" },
        { "Text3", "" },
    };
    for (const auto& [key, value] : stored)
        store.write(key, value);

    QStringList fired;
    ui.screen = QSize(800, 600);
    auto form = std::make_unique<RecordingForm1>(ui, store, [] { return 50; });
    // Connecting before Form_Load records which boxes receive a changed value, and in what order.
    for (QLineEdit* box : { form->Text1, form->Text2, form->Text3, form->Text5 })
        QObject::connect(box, &QLineEdit::textChanged, [&fired, box] { fired << box->objectName(); });
    for (QCheckBox* box : { form->Check10, form->Check2 })
        QObject::connect(box, &QCheckBox::stateChanged, [&fired, box] { fired << box->objectName(); });
    form->Form_Load();

    // An empty stored "Text3" is a value: it wins over the desktop default and fires nothing.
    EXPECT_EQ(fired, (QStringList { "Text1", "Text2", "Text5", "Check10", "Check2" }));
    EXPECT_EQ(form->Text1->text(), "  <start>\r\n");
    EXPECT_EQ(form->Text2->text(), "end \"Y\"; #=,");
    EXPECT_EQ(form->Text5->text(), QString::fromUtf8("ré€"));
    EXPECT_EQ(form->Check10->checkState(), Qt::Checked);
    // A stored 2 restores as partially checked.
    EXPECT_EQ(form->Check2->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(CheckBoxValue::of(*form->Check2), 2);
    EXPECT_EQ(form->Text3->text(), "");
    for (const auto& [key, value] : stored)
        EXPECT_EQ(onDisk(key), value) << key.toStdString();
}

TEST_F(Form1Test, storedCheckValues_thatAreNotZeroOneOrTwo_showUnticked)
{
    // Check2 holds a valid "1" each time, showing that only the invalid box falls back to 0.
    for (const QString junk : { "junk", "", "5", "-1" }) {
        store.write("Check10", junk);
        store.write("Check2", "1");
        auto form = load();
        EXPECT_EQ(CheckBoxValue::of(*form->Check10), 0) << junk.toStdString();
        EXPECT_EQ(CheckBoxValue::of(*form->Check2), 1);
    }
}

TEST_F(Form1Test, everyKeystroke_isWrittenToDiskAtOnce_andClearedText3StaysEmptyAtNextStart)
{
    auto form = load();
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), form->Text1);

    QString typed;
    // Reading the disk after every key shows that each keystroke is written at once, not at close.
    for (const QChar c : QString("<p> x")) {
        QTest::keyClick(form->Text1, c.toLatin1());
        typed += c;
        EXPECT_EQ(onDisk("Text1"), typed);
    }
    QTest::keyClick(form->Text1, Qt::Key_Backspace);
    EXPECT_EQ(onDisk("Text1"), "<p> ");

    form->Text3->selectAll();
    // Clearing Text3 stores an empty string, which the next load keeps instead of the default
    // folder.
    QTest::keyClick(form->Text3, Qt::Key_Delete);
    EXPECT_EQ(onDisk("Text3"), "");
    form.reset();
    EXPECT_EQ(load()->Text3->text(), "");
}

TEST_F(Form1Test, clickingTheOptions_writesOneAndZero_andAGrayedBoxMovesOnToTicked)
{
    // Check10 starts grayed; its first click writes "1", not "0".
    store.write("Check10", "2");
    auto form = load();
    form->Check2->click();
    EXPECT_EQ(onDisk("Check2"), "1");
    form->Check2->click();
    EXPECT_EQ(onDisk("Check2"), "0");
    form->Check10->click();
    EXPECT_EQ(onDisk("Check10"), "1");
    form->Check10->click();
    EXPECT_EQ(onDisk("Check10"), "0");
}

TEST_F(Form1Test, homePage_opensThroughThePlatformOnlyForSeven)
{
    // Only draw 7 opens the page; 1 and 100 open nothing.
    for (const int n : { 1, 7, 100 }) {
        ui.openedUrls.clear();
        load(n);
        EXPECT_EQ(ui.openedUrls,
            n == 7 ? std::vector<QUrl> { QUrl("https://www.quillmark.example/") } : std::vector<QUrl> {});
    }
}

TEST_F(Form1Test, closing_endsTheProgramAtOnceWhateverOtherWindowExists_andWritesNothing)
{
    auto form = load();
    form->show();
    // A widget that was shown and then hidden, plus one still visible, check that closing ends the
    // loop whatever other top-level windows exist.
    QWidget hiddenPicture;
    hiddenPicture.show();
    hiddenPicture.hide();
    QWidget otherVisible;
    otherVisible.show();
    // The bytes and modification time taken here must be unchanged after closing.
    const QByteArray before = testfiles::readBytes(path);
    const QDateTime modified = QFileInfo(path).lastModified();

    QTimer::singleShot(0, form.get(), [&] { form->close(); });
    QTimer::singleShot(10000, [] {
        ADD_FAILURE() << "closing the main window did not end the program";
        QCoreApplication::exit(1);
    });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(testfiles::readBytes(path), before);
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
}

TEST_F(Form1Test, mousePointer_showsArrowHourglassOrTheCustomImage)
{
    auto form = load();
    EXPECT_EQ(OpenForm(), form.get());
    form->setMousePointer(Form1::Hourglass);
    // The hourglass reports 11.
    EXPECT_EQ(form->MousePointer(), 11);
    EXPECT_EQ(form->cursor().shape(), Qt::WaitCursor);
    form->setMousePointer(Form1::Custom);
    // Custom shows the arrow while no icon is set and switches to the icon once one is.
    EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor); // no image loaded yet
    form->setMouseIcon(QCursor(Qt::PointingHandCursor));
    EXPECT_EQ(form->cursor().shape(), Qt::PointingHandCursor);
    // Setting 0 through the Qt property system also gives the arrow.
    form->setProperty("MousePointer", 0);
    EXPECT_EQ(form->MousePointer(), Form1::Arrow);
    EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);
    form.reset();
    // OpenForm returns the form while it exists and null once it is destroyed.
    EXPECT_EQ(OpenForm(), nullptr);
}

TEST_F(Form1Test, aFileDroppedOnATextBox_isRefused_andChangesNothing)
{
    auto form = load();
    form->show();
    QMimeData fromFileManager;
    // The drag carries both a file URL and its text, as from a file manager.
    fromFileManager.setUrls({ QUrl::fromLocalFile(dir.filePath("b.txt")) });
    fromFileManager.setText(QUrl::fromLocalFile(dir.filePath("b.txt")).toString());
    for (QLineEdit* box : { form->Text1, form->Text2, form->Text3, form->Text5 }) {
        const QString before = box->text();
        const QPoint middle = box->rect().center();
        QDragEnterEvent enter(middle, Qt::CopyAction, &fromFileManager, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &enter);
        // In each of the four boxes the enter event is refused and the drop leaves the text
        // unchanged.
        EXPECT_FALSE(enter.isAccepted()) << box->objectName().toStdString();
        QDropEvent drop(QPointF(middle), Qt::CopyAction, &fromFileManager, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &drop);
        EXPECT_EQ(box->text(), before) << box->objectName().toStdString();
    }
}
