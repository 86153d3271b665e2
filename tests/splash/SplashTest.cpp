// SPDX-License-Identifier: GPL-3.0-or-later
#include "splash/Splash.h"

#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <optional>

namespace
{

// A fixed screen size given to the splash, so centring is predictable: (1280 − 200) / 2 = 540.
const QSize screen(1280, 1024);

// What the window looked like while it was up.
struct Showing {
    QRect geometry;
    QSize picture;
    QRect checkBox;
    bool checkBoxHasFocus = false; // the focus within the window: activation is up to the desktop
    QString title;
};

// Each test gives the splash a temporary base folder and puts its pictures in the "Splash" folder
// under it.
class SplashTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Removes any stored ShowAgain value from the user-scope INI, so a value left by an
        // earlier test cannot hide the picture.
        QSettings(QSettings::IniFormat, QSettings::UserScope, "Quillmark", "Vellumine").remove("ShowAgain");
    }

    QString splashDir() const { return folder.filePath("Splash"); }

    // Writes a solid PNG of the given size under the given name, creating the folder first.
    void addPicture(const QString& name, QSize size)
    {
        QDir().mkpath(splashDir());
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(splashDir() + "/" + name, "PNG"));
    }

    // Writes raw bytes, for files whose name suggests a picture but whose content may not be one.
    void addFile(const QString& name, const QByteArray& bytes)
    {
        QDir().mkpath(splashDir());
        QFile file(splashDir() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Runs SplashShow with a short hold; `during` runs inside the wait.
    std::optional<Showing> show(const std::function<void(Splash&)>& during = {})
    {
        Splash splash(folder.path());
        splash.setScreenSize(screen);
        // A 0.2 s hold keeps each show short; the 50 ms timer fires well inside it.
        splash.setHoldSeconds(0.2);
        std::optional<Showing> seen;
        // The timer is tied to the splash. If SplashShow returns without showing, the splash is
        // destroyed at the end of this function and the timer never fires, which leaves seen
        // empty.
        QTimer::singleShot(50, &splash, [&] {
            if (!splash.isVisible())
                return;
            seen = Showing { splash.geometry(), splash.Image1->pixmap().size(), splash.Check1->geometry(),
                splash.focusWidget() == splash.Check1, splash.windowTitle() };
            if (during)
                during(splash);
        });
        splash.SplashShow();
        // Whether or not it showed anything, SplashShow must leave the window hidden when it
        // returns.
        EXPECT_FALSE(splash.isVisible());
        return seen;
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(SplashTest, showAgainSettingDecidesWhetherPictureShows)
{
    addPicture("hello.png", QSize(200, 100));
    // Only a missing key or "0" (blanks around it allowed) shows the picture; any other text,
    // empty included, keeps it hidden.
    const struct {
        std::optional<QString> stored;
        bool shown;
    } cases[] = {
        { std::nullopt, true },
        { "0", true },
        { "1", false },
        { "2", false },
        { "junk", false },
        { "", false },
        { " 0 ", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("<missing>").toStdString());
        QSettings store(QSettings::IniFormat, QSettings::UserScope, "Quillmark", "Vellumine");
        if (c.stored)
            store.setValue("ShowAgain", *c.stored);
        else
            store.remove("ShowAgain");
        // sync puts the value on disk before the splash reads it through its own store.
        store.sync();
        EXPECT_EQ(show().has_value(), c.shown);
    }
}

TEST_F(SplashTest, noReadablePictureShowsNothingAndReturnsAtOnce)
{
    const struct {
        const char* name;
        std::function<void(SplashTest&)> prepare;
    } cases[] = {
        { "no folder", [](SplashTest&) {} },
        { "empty folder", [](SplashTest& t) { QDir().mkpath(t.splashDir()); } },
        { "only a hidden picture", [](SplashTest& t) { t.addPicture(".hidden.png", QSize(50, 50)); } },
        { "only a subfolder", [](SplashTest& t) { QDir().mkpath(t.splashDir() + "/inner.png"); } },
        { "not a picture", [](SplashTest& t) { t.addFile("broken.png", "this is no picture"); } },
        { "empty file", [](SplashTest& t) { t.addFile("empty.jpg", ""); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts without a Splash folder.
        QDir(splashDir()).removeRecursively();
        c.prepare(*this);
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(show().has_value());
        // 150 ms is less than the 200 ms hold, so any case that waited for the hold would fail.
        EXPECT_LT(clock.elapsed(), 150);
    }
}

TEST_F(SplashTest, hiddenFileIsPassedOverForTheVisibleOne)
{
    addPicture(".first.png", QSize(50, 50));
    addPicture("visible.png", QSize(120, 80));
    const auto seen = show();
    ASSERT_TRUE(seen);
    // The picture's size tells which file was shown.
    EXPECT_EQ(seen->picture, QSize(120, 80));
}

TEST_F(SplashTest, pictureWithWrongExtensionStillShows)
{
    // The file is PNG data under a .jpg name; it must still show.
    addPicture("photo.jpg", QSize(64, 48));
    const auto seen = show();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->picture, QSize(64, 48));
}

TEST_F(SplashTest, windowFitsPictureAndIsCentredOnScreen)
{
    // For a 200×100 picture the window is 200×120, at x = (1280 − 200) / 2 = 540 and y = (1024 −
    // 120) / 2 = 452. A 1120-high window would get y = −48, so y is held at 0 instead.
    const struct {
        QSize picture;
        QRect geometry;
    } cases[] = {
        { { 200, 100 }, { 540, 452, 200, 120 } }, { { 800, 300 }, { 240, 352, 800, 320 } },
        { { 300, 1100 }, { 490, 0, 300, 1120 } }, // taller than the screen: the top stays on it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture.width());
        QDir(splashDir()).removeRecursively();
        addPicture("picture.png", c.picture);
        const auto seen = show();
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->geometry, c.geometry);
        EXPECT_EQ(seen->picture, c.picture);
        // The check box sits 6 above the picture's bottom edge, inside the window's 20 extra rows.
        EXPECT_EQ(seen->checkBox, QRect(8, c.picture.height() - 6, 281, 25));
        EXPECT_TRUE(seen->checkBoxHasFocus);
        EXPECT_EQ(seen->title, "Vellumine");
    }
}

TEST_F(SplashTest, holdsForTheGivenTimeThenHides)
{
    addPicture("hello.png", QSize(100, 100));
    Splash splash(folder.path());
    splash.setScreenSize(screen);
    splash.setHoldSeconds(0.3);
    bool visibleDuringWait = false;
    // Sampled at 150 ms, half-way through the 0.3 s hold.
    QTimer::singleShot(150, &splash, [&] { visibleDuringWait = splash.isVisible(); });
    QElapsedTimer clock;
    clock.start();
    splash.SplashShow();
    // SplashShow blocks for at least the hold; the 3 s bound catches a wait that never ends.
    EXPECT_GE(clock.elapsed(), 300);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_TRUE(visibleDuringWait);
    EXPECT_FALSE(splash.isVisible());
}

TEST_F(SplashTest, everyClickOnCheckBoxIsStoredAndKeepsWindowUp)
{
    addPicture("hello.png", QSize(100, 100));
    QStringList storedAfterClicks;
    bool stillVisible = false;
    show([&](Splash& splash) {
        for (int i = 0; i < 3; ++i) {
            splash.Check1->click();
            // A new SettingsStore reads the value after each click, so every click must reach the
            // file at once; the values alternate 1, 0, 1.
            storedAfterClicks << SettingsStore().read("ShowAgain");
        }
        stillVisible = splash.isVisible();
    });
    EXPECT_EQ(storedAfterClicks, QStringList({ "1", "0", "1" }));
    // Clicking the check box must not close the window before the hold is over.
    EXPECT_TRUE(stillVisible);
    // Ticked: the next start greets nobody.
    EXPECT_FALSE(show().has_value());
}
