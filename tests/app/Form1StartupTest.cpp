// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Form1.h"
#include "settings/SettingsStore.h"
#include "splash/Splash.h"
#include "support/TestFiles.h"
#include "ui/FileListView.h"
#include "ui/ScriptedPlatformUi.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

// Start-up with the real skin, hand pointer and start-up picture steps, from a
// program folder that holds or lacks the files beside the program.
namespace
{

// Start-up tests that run Form1's real skin, hand-pointer and start-up picture steps from a
// temporary program folder holding a chosen subset of the shipped files. The Beside flags select
// which files deliver copies in. load builds the form, shortens the picture hold and arms a timer
// that takes a WhilePictureShown snapshot while the picture is up, then runs Form_Load. The tests
// compare the snapshot and the finished form with the files present, follow the pointer as the
// mouse moves over buttons and surfaces, and check that closing the window ends the event loop.
enum Beside { Skin = 1, Hand = 2, Picture = 4 };

// What start-up looked like while the picture was up.
struct WhilePictureShown {
    bool mainWindowVisible = true;
    bool skinApplied = false;
    bool handLoaded = false;
    QString title;
    // The picture's top-left corner, compared with the position that centres it on the scripted
    // screen.
    QPoint picturePosition;
};

class Form1StartupTest : public ::testing::Test
{
protected:
    QTemporaryDir programFolder;
    QTemporaryDir settingsDir;
    // Settings live in their own temporary folder, so emptying programFolder between cases never
    // deletes them.
    SettingsStore store { settingsDir.filePath("Vellumine.conf") };
    ScriptedPlatformUi ui;

    // files is a bitwise or of Beside flags, and each set flag copies one shipped file to the same
    // relative path under programFolder, creating its folders first; for example Hand | Picture
    // (6) copies the pointer file and the picture but not the skin.
    void deliver(int files)
    {
        const QString shipped = QStringLiteral(VELLUMINE_RESOURCES_DIR);
        const std::pair<Beside, const char*> all[]
            = { { Skin, "x/o.cjs" }, { Hand, "HAND-M.CUR" }, { Picture, "Splash/vellumine.png" } };
        for (const auto& [flag, name] : all) {
            if (!(files & flag))
                continue;
            const QString target = programFolder.filePath(name);
            QDir().mkpath(QFileInfo(target).path());
            // A failed ASSERT returns only from deliver; the calling test then goes on.
            ASSERT_TRUE(QFile::copy(shipped + "/" + name, target)) << name;
        }
    }

    // A form loaded from the temporary program folder, with a short picture hold.
    std::unique_ptr<Form1> load(std::optional<WhilePictureShown>* seen = nullptr)
    {
        auto form = std::make_unique<Form1>(
            ui, store, [] { return 50; }, programFolder.path());
        // A 0.2 second hold keeps the picture up past the 50 ms snapshot while keeping each case
        // short.
        form->splash().setHoldSeconds(0.2);
        Form1* f = form.get();
        // The snapshot is taken only if the timer fires while the picture is visible; when no
        // picture shows, seen stays empty.
        QTimer::singleShot(50, f, [f, seen] {
            if (seen && f->splash().isVisible())
                *seen = WhilePictureShown { f->isVisible(), !f->styleSheet().isEmpty(), f->hasMouseIcon(),
                    f->windowTitle(), f->splash().pos() };
        });
        form->Form_Load();
        return form;
    }
};

} // namespace

TEST_F(Form1StartupTest, filesBesideTheProgram_decideSkinHandAndPicture_beforeTheWindowShows)
{
    const struct {
        const char* name;
        int files;
        // An empty value makes the case write "0" below; "1" switches the picture off.
        QString showAgain; // empty: never stored
        bool skin, hand, picture;
    } cases[] = {
        { "everything", Skin | Hand | Picture, {}, true, true, true },
        { "nothing", 0, {}, false, false, false },
        { "skin only", Skin, {}, true, false, false },
        { "hand and picture", Hand | Picture, {}, false, true, true },
        { "picture switched off", Skin | Hand | Picture, "1", true, true, false },
    };
    ui.screen = QSize(1920, 1080);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is removed and recreated so no file from the previous case stays behind.
        QDir(programFolder.path()).removeRecursively();
        QDir().mkpath(programFolder.path());
        deliver(c.files);
        store.write("ShowAgain", c.showAgain.isEmpty() ? "0" : c.showAgain);

        std::optional<WhilePictureShown> seen;
        auto form = load(&seen);
        EXPECT_EQ(!form->styleSheet().isEmpty(), c.skin);
        // The window background differs from white exactly when the skin was applied.
        EXPECT_EQ(form->palette().color(QPalette::Window) != QColor(Qt::white), c.skin);
        EXPECT_EQ(form->hasMouseIcon(), c.hand);
        EXPECT_EQ(form->MousePointer(), Form1::Arrow);
        EXPECT_EQ(form->splash().wasShown(), c.picture);
        EXPECT_FALSE(form->splash().isVisible());
        // A snapshot exists exactly when the picture was shown.
        ASSERT_EQ(seen.has_value(), c.picture);
        if (seen) {
            // Skin and hand came before the picture; the caption and the window come after it.
            EXPECT_FALSE(seen->mainWindowVisible);
            EXPECT_EQ(seen->skinApplied, c.skin);
            EXPECT_EQ(seen->handLoaded, c.hand);
            EXPECT_EQ(seen->title, "Form1");
            const QSize size = form->splash().size();
            // Centred: x is (1920 - width) / 2 and y is (1080 - height) / 2.
            EXPECT_EQ(seen->picturePosition, QPoint((1920 - size.width()) / 2, (1080 - size.height()) / 2));
        }
    }
}

TEST_F(Form1StartupTest, unreadableHandFile_leavesTheArrowForTheCustomPointer)
{
    // Bytes that are not a cursor under the pointer file's name: loading fails, so Custom falls
    // back to the arrow.
    testfiles::writeBytes(programFolder.filePath("HAND-M.CUR"), "not a cursor");
    auto form = load();
    EXPECT_FALSE(form->hasMouseIcon());
    form->setMousePointer(Form1::Custom);
    EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Form1StartupTest, hover_handOverEveryButton_arrowOverWindowFramesAndList_busyPointerKept)
{
    deliver(Skin | Hand);
    auto form = load();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));

    const std::vector<QWidget*> buttons { form->PushButton1, form->PushButton2, form->PushButton3,
        form->PushButton4, form->PushButton5, form->PushButton7, form->PushButton8 };
    const std::vector<QWidget*> surfaces { form->Frame1, form->Frame2, form->Frame3, form->Frame4,
        form->ListView1->viewport(), form.get() };
    // Every move goes through the window, as the desktop delivers it.
    const auto moveOver = [&form](QWidget* widget) {
        // The window itself is entered near its top-left corner; any other widget 4 pixels in from
        // its left edge and 3 above its bottom edge.
        const QPoint inside = widget == form.get() ? QPoint(3, 3) : QPoint(4, widget->height() - 3);
        QTest::mouseMove(widget, inside);
        QApplication::processEvents();
    };

    for (QWidget* button : buttons) {
        SCOPED_TRACE(button->objectName().toStdString());
        moveOver(button);
        EXPECT_EQ(form->MousePointer(), Form1::Custom);
        EXPECT_EQ(form->cursor().shape(), Qt::BitmapCursor);
        // The hand's hot spot is (11, 1).
        EXPECT_EQ(form->cursor().hotSpot(), QPoint(11, 1));
        EXPECT_EQ(button->cursor().shape(), Qt::BitmapCursor) << "a button shows the window's pointer";
        // Moving to Frame1 after each button checks that the hand is dropped on leaving the
        // button.
        moveOver(surfaces[0]);
        EXPECT_EQ(form->MousePointer(), Form1::Arrow);
    }
    for (QWidget* surface : surfaces) {
        SCOPED_TRACE(surface->objectName().toStdString());
        // Starting each pass from a button makes the arrow over the surface a change rather than a
        // leftover state.
        moveOver(form->PushButton8);
        moveOver(surface);
        EXPECT_EQ(form->MousePointer(), Form1::Arrow);
        EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);
    }

    // While the hourglass is set, moving over any widget must not replace it with the hand or the
    // arrow.
    form->setMousePointer(Form1::Hourglass);
    for (QWidget* widget : buttons)
        moveOver(widget);
    for (QWidget* widget : surfaces)
        moveOver(widget);
    EXPECT_EQ(form->MousePointer(), Form1::Hourglass);
    EXPECT_EQ(form->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(form->PushButton1->cursor().shape(), Qt::WaitCursor);

    // The long command ends with the arrow; the next move over a button shows the hand again.
    form->setMousePointer(Form1::Arrow);
    moveOver(form->PushButton1);
    EXPECT_EQ(form->MousePointer(), Form1::Custom);
}

TEST_F(Form1StartupTest, closingTheWindow_withTheHiddenPictureStillLoaded_endsTheProgram)
{
    deliver(Picture);
    auto form = load();
    ASSERT_TRUE(form->splash().wasShown());
    form->show();
    // By the time this queued call runs, the picture is already hidden; closing must then make
    // exec return 0.
    QTimer::singleShot(0, form.get(), [&] {
        EXPECT_FALSE(form->splash().isVisible());
        form->close();
    });
    // A guard timer fails the test and exits with 1 if closing has not ended the loop within ten
    // seconds.
    QTimer::singleShot(10000, [] {
        ADD_FAILURE() << "closing the main window did not end the program";
        QCoreApplication::exit(1);
    });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(form->splash().isVisible());
}
