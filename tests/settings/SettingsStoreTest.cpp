// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsStore.h"
#include "settings/DefaultResultsFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Every test gets a fresh temporary folder and a store on a file inside it. Member order matters
// here: path needs dir, and store needs path.
class SettingsStoreTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path = dir.filePath("Vellumine.conf");
    SettingsStore store { path };
};

// Gives the file's inode number, so a test can tell a file rewritten in place from one replaced by
// another; a failed stat is reported as a test failure.
ino_t inodeOf(const QString& path)
{
    struct stat info {
    };
    EXPECT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
    return info.st_ino;
}

} // namespace

TEST_F(SettingsStoreTest, anyText_roundTripsVerbatim)
{
    // Texts that an INI writer could mangle: blanks at the ends, line breaks, quotes, separators,
    // a section header, Qt's @ markers, backslashes, non-ASCII, a tab and a very long value.
    const QString texts[] = {
        QString(""),
        QString("  leading and trailing blanks  "),
        QString("CR\rLF\nCRLF\r\n"),
        QString("\"quoted\" and 'single'"),
        QString("key=value; comment # hash"),
        QString("a, b,c"),
        QString("[General]\nText1=injected"),
        QString("@Variant(abc) @ByteArray(x) @@"),
        QString("back\\slash\\"),
        QString::fromUtf8("non-ASCII: é ß € 日本 😀"),
        QString("tab\there"),
        QString(40000, QChar('x')),
    };
    for (const QString& text : texts) {
        store.write("Text1", text);
        // A fresh store does the reading, so the round trip goes through the file and not through
        // anything the writing instance remembers.
        EXPECT_EQ(SettingsStore(path).read("Text1", "default"), text) << text.left(60).toStdString();
    }
}

TEST_F(SettingsStoreTest, missingKey_givesDefault_existingEmptyKey_givesEmptyText)
{
    EXPECT_EQ(store.read("Text3", "/home/u/Desktop/"), "/home/u/Desktop/");
    store.write("Text3", "");
    // A key that is stored but empty must read as empty text, not fall back to the default.
    EXPECT_EQ(store.read("Text3", "/home/u/Desktop/"), "");
}

TEST_F(SettingsStoreTest, write_reachesTheFileBeforeReturning)
{
    store.write("Text2", "end");
    // The file is read as soon as write returns, so write must not put off the save.
    EXPECT_TRUE(testfiles::readBytes(path).contains("Text2=end"));
    store.write("Text2", "end2");
    EXPECT_TRUE(testfiles::readBytes(path).contains("Text2=end2"));
}

TEST_F(SettingsStoreTest, write_replacesTheFileAtomicallyAndLeavesNoTemporaryFiles)
{
    store.write("Text1", "first");
    const ino_t before = inodeOf(path);
    store.write("Text1", "second");
    // A new file renamed over the old one: a reader (or a crash) sees either
    // the old content or the new, never a half-written file.
    EXPECT_NE(inodeOf(path), before);
    // Only the settings file may remain, hidden files included, so no temporary or lock file is
    // left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "Vellumine.conf" });
}

TEST_F(SettingsStoreTest, valueChangedByAnotherInstance_isSeenAtNextRead)
{
    SettingsStore other(path);
    EXPECT_EQ(store.read("Text5", "none"), "none");
    other.write("Text5", "from elsewhere");
    // The second read must see the other instance's write, so read cannot serve a value cached at
    // the first read.
    EXPECT_EQ(store.read("Text5", "none"), "from elsewhere");
}

TEST_F(SettingsStoreTest, handEditedListValue_readsAsItsText)
{
    testfiles::writeBytes(path, "[General]\nText1=a, b\n");
    // In INI files a comma-separated value can be read as a list; the store must still give back
    // the text as written.
    EXPECT_EQ(store.read("Text1"), "a, b");
}

TEST_F(SettingsStoreTest, damagedFile_readsDefaultsOrSalvagedValues_andIsRepairedAtNextWrite)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text1; // what "Text1" reads as from the damaged file
    };
    const Case cases[] = {
        { "truncated in a quoted value", "[General]\nText1=\"abc", "abc" },
        { "truncated in a section header", "[Gene", "dflt" },
        { "binary garbage", QByteArray("\xff\xfe\x00\x01\x02garbage\x00\x9c", 14), "dflt" },
        { "unclosed section with key", "[General\nText1=a", "a" },
        { "lone backslashes and equals", "\\\\\\=\n==\n", "dflt" },
        { "empty file", "", "dflt" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testfiles::writeBytes(path, c.bytes);
        EXPECT_EQ(SettingsStore(path).read("Text1", "dflt"), c.text1);
        // A key found in no damaged file must give its default, never something parsed out of the
        // garbage.
        EXPECT_EQ(SettingsStore(path).read("Check2", "0"), "0");

        SettingsStore(path).write("Text2", "after repair");
        EXPECT_EQ(SettingsStore(path).read("Text2"), "after repair");
        // After one write the file holds a proper section header again, whatever damage it had.
        EXPECT_TRUE(testfiles::readBytes(path).startsWith("[General]\n"));
    }
}

TEST_F(SettingsStoreTest, killedRightAfterAKeystroke_losesNoSetting)
{
    // A child types into "Text1" one character at a time, telling us after each
    // write; it is killed at once, mid-way through its next write. Every value it
    // announced must be in the store, and the file must still read cleanly.
    for (int round = 0; round < 20; ++round) {
        // The pipe carries one byte per finished keystroke from child to parent, so the parent
        // knows which writes have returned.
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const pid_t child = ::fork();
        // Child branch: the loop never ends on its own; the child stops only when it is killed or
        // when a write to the pipe fails.
        if (child == 0) {
            ::close(channel[0]);
            SettingsStore typing(path);
            QString text;
            for (int key = 0;; ++key) {
                text += QChar('a' + key % 26);
                typing.write("Text1", text);
                // A second key follows each keystroke, so the kill may land between the two writes
                // or inside either one.
                typing.write("Check2", QString::number(key % 2));
                if (::write(channel[1], "k", 1) != 1)
                    ::_exit(1);
            }
        }
        ::close(channel[1]);
        // Round n waits for n+1 acknowledgements, so the kills fall after different numbers of
        // keystrokes: round 0 after the first, round 19 after the twentieth.
        const int keystrokes = 1 + round;
        char ack;
        bool acknowledged = true;
        for (int i = 0; i < keystrokes && acknowledged; ++i)
            acknowledged = ::read(channel[0], &ack, 1) == 1;
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(channel[0]);
        ASSERT_TRUE(acknowledged);

        const QString stored = SettingsStore(path).read("Text1");
        // There must be at least as many letters as acknowledged keystrokes. More are allowed,
        // since the child may have finished further writes before the kill.
        EXPECT_GE(stored.size(), keystrokes) << "round " << round;
        // Keystroke k adds letter 'a'+k%26, so up to 26 letters must follow the alphabet in order;
        // a torn or mixed write would break that prefix.
        EXPECT_TRUE(QStringLiteral("abcdefghijklmnopqrstuvwxyz").startsWith(stored.left(26)));
        const QString check = SettingsStore(path).read("Check2", "missing");
        // Check2 alternates between "0" and "1"; anything else, the default "missing" included,
        // means the value was lost or garbled.
        EXPECT_TRUE(check == "0" || check == "1") << check.toStdString();
        // The next keystroke after a restart is stored as well.
        store.write("Text1", "after");
        EXPECT_EQ(SettingsStore(path).read("Text1"), "after");
        // Removing the file gives the next round's child an empty store to start from.
        QFile::remove(path);
    }
}

TEST(SettingsStoreDefaultLocation, userStore_livesInTheConfigFolderUnderQuillmark)
{
    // The test main points XDG_CONFIG_HOME at a fresh folder for this process.
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    ASSERT_FALSE(configHome.isEmpty());
    SettingsStore store;
    // The default store's file lies under XDG_CONFIG_HOME, in the folder and with the name shown
    // here.
    EXPECT_EQ(store.fileName(), configHome + "/Quillmark/Vellumine.ini");
    store.write("Extension", "doc");
    // A second default-constructed instance finds the same file.
    EXPECT_EQ(SettingsStore().read("Extension"), "doc");
    EXPECT_TRUE(testfiles::readBytes(store.fileName()).contains("Extension=doc"));
}

TEST(DefaultResultsFolder, isTheDesktopWithSlash_orHomeWhenThereIsNoDesktop)
{
    QTemporaryDir home;
    const QString desktop = home.filePath("Desktop");
    // A desktop folder that does not exist yet falls back to home with a trailing slash, the same
    // as an empty desktop path does.
    EXPECT_EQ(DefaultResultsFolderFrom(desktop, home.path()), home.path() + "/");
    EXPECT_EQ(DefaultResultsFolderFrom(QString(), home.path()), home.path() + "/");
    ASSERT_TRUE(QDir().mkpath(desktop));
    EXPECT_EQ(DefaultResultsFolderFrom(desktop, home.path()), desktop + "/");
    // The root already ends in a slash, so no second one is added.
    EXPECT_EQ(DefaultResultsFolderFrom("/", home.path()), "/");
    // Whatever the real environment holds, the result ends in a slash.
    EXPECT_TRUE(DefaultResultsFolder().endsWith('/'));
}
