// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/skin/SkinLoader.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>

namespace
{

// The skin's contents in these tests; the form's sheet is later compared with it verbatim.
const QByteArray sheet = "QPushButton { border-radius: 4px; }";
// The layout's own look of a frame, which the skin replaces.
const QString frameSheet = "QGroupBox { border: 1px solid #a0a0a0; }";

// A window laid out as the main window is: white surfaces.
struct SkinnedWindow {
    // Every widget starts white, as the main window's layout makes it, so the tests can see which
    // ones the skin recolours.
    SkinnedWindow()
    {
        for (QWidget* widget :
            std::initializer_list<QWidget*> { &form, frame, label, check, edit, button, list }) {
            QPalette palette = widget->palette();
            palette.setColor(QPalette::Window, Qt::white);
            widget->setPalette(palette);
        }
        // A widget's own sheet outranks one set on an ancestor, so the skin has to clear this one
        // for its rules to reach the frame.
        frame->setStyleSheet(frameSheet);
    }
    QColor background(const QWidget* widget) const { return widget->palette().color(QPalette::Window); }

    QWidget form;
    // Members initialize in declaration order, so form exists before these children are created;
    // form owns them and deletes them.
    QGroupBox* frame = new QGroupBox(&form);
    QLabel* label = new QLabel(frame);
    QCheckBox* check = new QCheckBox(frame);
    QLineEdit* edit = new QLineEdit(frame);
    QPushButton* button = new QPushButton(&form);
    QTreeView* list = new QTreeView(&form);
};

class SkinLoaderTest : public ::testing::Test
{
public:
    // Skins are written into the "x" subfolder of the temporary folder, whose path is what
    // SkinLoader is given.
    void writeSkin(const QString& name, const QByteArray& contents)
    {
        QDir().mkpath(folder.filePath("x"));
        QFile file(folder.filePath("x/" + name));
        // An ASSERT here returns only from writeSkin, not from the calling test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(SkinLoaderTest, presentSkinColoursSurfacesAndAppliesStyleSheet)
{
    writeSkin("o.cjs", sheet);
    SkinnedWindow window;
    ASSERT_TRUE(SkinLoader(folder.path()).ApplySkin(window.form));

    // Surfaces take the application palette's button colour as their window colour.
    const QColor face = QApplication::palette().color(QPalette::Button);
    for (const QWidget* widget :
        std::initializer_list<const QWidget*> { &window.form, window.frame, window.label, window.check })
        EXPECT_EQ(window.background(widget), face) << widget->metaObject()->className();
    // Inputs, buttons and the list keep their own colours.
    for (const QWidget* widget :
        std::initializer_list<const QWidget*> { window.edit, window.button, window.list })
        EXPECT_EQ(window.background(widget), QColor(Qt::white)) << widget->metaObject()->className();
    EXPECT_EQ(window.form.styleSheet(), QString::fromUtf8(sheet));
    // With the frame's own sheet left in place it would override the skin.
    EXPECT_TRUE(window.frame->styleSheet().isEmpty()) << "the frame's own sheet would outrank the skin";
}

TEST_F(SkinLoaderTest, missingHiddenOrFolderSkinLeavesWindowWhite)
{
    // Each case begins by removing the x folder, so no case sees another's files.
    const struct {
        const char* name;
        std::function<void(SkinLoaderTest&)> prepare;
    } cases[] = {
        { "absent", [](SkinLoaderTest&) {} },
        { "only a hidden file", [](SkinLoaderTest& t) { t.writeSkin(".o.cjs", sheet); } },
        { "a folder of that name", [](SkinLoaderTest& t) { QDir().mkpath(t.folder.filePath("x/o.cjs")); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder.filePath("x")).removeRecursively();
        c.prepare(*this);
        SkinnedWindow window;
        // Neither a hidden ".o.cjs" nor a folder named o.cjs counts as a skin, so no skin file is
        // found.
        EXPECT_TRUE(SkinLoader(folder.path()).skinFile().isEmpty());
        EXPECT_FALSE(SkinLoader(folder.path()).ApplySkin(window.form));
        EXPECT_EQ(window.background(&window.form), QColor(Qt::white));
        EXPECT_EQ(window.background(window.label), QColor(Qt::white));
        EXPECT_TRUE(window.form.styleSheet().isEmpty());
        // Without a skin the frame's own sheet stays as the layout set it.
        EXPECT_EQ(window.frame->styleSheet(), frameSheet);
    }
}

TEST_F(SkinLoaderTest, unreadableSkinChangesNothing)
{
    writeSkin("o.cjs", sheet);
    // Leaving the owner only write permission makes reading fail for an ordinary user.
    ASSERT_TRUE(QFile::setPermissions(folder.filePath("x/o.cjs"), QFileDevice::WriteOwner));
    // The superuser opens the file anyway, so the test is skipped rather than reporting a false
    // failure.
    if (QFile(folder.filePath("x/o.cjs")).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with rights that read any file";
    SkinnedWindow window;
    EXPECT_FALSE(SkinLoader(folder.path()).ApplySkin(window.form));
    EXPECT_EQ(window.background(&window.form), QColor(Qt::white));
    EXPECT_TRUE(window.form.styleSheet().isEmpty());
}

TEST(ShippedSkin, parsesAndStylesTheControls)
{
    QFile file(QStringLiteral(VELLUMINE_RESOURCES_DIR "/x/o.cjs"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QWidget form;
    auto* button = new QPushButton(QStringLiteral("Start Removing"), &form);
    // The hint is taken before the sheet is applied, to compare with afterwards.
    const QSize plain = button->sizeHint();
    form.setStyleSheet(QString::fromUtf8(file.readAll()));
    // Polishing applies the sheet now instead of at first show, so sizeHint already reflects its
    // padding.
    form.ensurePolished();
    button->ensurePolished();
    // An unparsable sheet is dropped silently; padding from ours changes the hint.
    EXPECT_NE(button->sizeHint(), plain);
}

// The layout paints its push buttons white; under a dark desktop theme the skin
// must still give the light button text a dark enough face to be read.
TEST(ShippedSkin, buttonTextStaysReadableInLightAndDarkThemes)
{
    const QPalette original = QApplication::palette();
    // A dark palette: 0x35 gray window and button with light 0xee text.
    QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    // The original theme is checked first, then the dark one.
    for (const QPalette& theme : { original, dark }) {
        QApplication::setPalette(theme);
        QTemporaryDir folder;
        QDir().mkpath(folder.filePath("x"));
        // The shipped skin is copied into a fresh folder so the loader finds it under x/o.cjs.
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(VELLUMINE_RESOURCES_DIR "/x/o.cjs"), folder.filePath("x/o.cjs")));
        QWidget form;
        auto* button = new QPushButton(&form);
        // The button is painted white, as the layout paints its push buttons.
        QPalette white = button->palette();
        white.setColor(QPalette::Button, Qt::white);
        button->setPalette(white);
        button->resize(200, 30);
        ASSERT_TRUE(SkinLoader(folder.path()).ApplySkin(form));

        const QImage face = button->grab().toImage();
        // qGray gives a brightness from 0 to 255; at the top, middle and bottom of the face it
        // must differ from the text by more than 90, so light text at 238 needs a face darker than
        // 148.
        const int text = qGray(theme.color(QPalette::ButtonText).rgb());
        for (const QPoint at : { QPoint(100, 4), QPoint(100, 15), QPoint(100, 26) })
            EXPECT_GT(std::abs(qGray(face.pixel(at)) - text), 90)
                << "theme text " << text << " on face " << qGray(face.pixel(at)) << " at y " << at.y();
    }
    // Restores the palette so later tests in the same process see the original theme.
    QApplication::setPalette(original);
}
