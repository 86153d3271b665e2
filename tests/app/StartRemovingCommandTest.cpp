// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StartRemovingCommand.h"
#include "app/ErrorReport.h"
#include "app/WindowFixture.h"
#include "support/TestFiles.h"
#include "ui/CheckBoxValue.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

using testfiles::readBytes;
using testfiles::writeBytes;

namespace
{

// The expected form of a box as boxes() renders it: an empty title, 0 for an OK-only box, then the
// prompt.
const QString Done = "|0|Done. The files have been modified.";

QString doneFailing(int failed, int count)
{
    // Uses the command's own wording for the failure count, so the test checks only where that
    // wording appears.
    return "|0|" + StartRemovingCommand::failedMessage(failed, count);
}

QString notFound(const QString& path)
{
    return "|0|String not found in: " + path;
}

class StartRemovingTest : public WindowTest
{
protected:
    // Every test starts with input and output folders, X "[" and Y "]", Check10 ticked so
    // delimiters are removed, and results going to out.
    void SetUp() override
    {
        QDir(dir.path()).mkdir("in");
        QDir(dir.path()).mkdir("out");
        form->Text1->setText("[");
        form->Text2->setText("]");
        CheckBoxValue::set(*form->Check10, 1);
        form->Text3->setText(out());
    }

    QString in(const QString& name) const { return dir.filePath("in/" + name); }
    QString out() const { return dir.filePath("out"); }
    QString out(const QString& name) const { return dir.filePath("out/" + name); }
    // Writes an input file and lists it.
    QString put(const QString& name, const QByteArray& bytes)
    {
        // The file is written before it is listed, and its full path is what gets listed.
        writeBytes(in(name), bytes);
        form->ListView1->addItem(in(name));
        return in(name);
    }
    void startRemoving() { form->PushButton8->click(); }
    // Error reports differ from plain boxes: they carry ErrorReport's title and 48, the
    // OK-with-warning code, and name the handler, the step number and the system's description.
    QString failure(int step, const QString& description, const QString& outfile) const
    {
        return ErrorReport::Title + "|48|"
            + ErrorReport::prompt("PushButton8_Click", { step, description }, outfile);
    }
};

// Notes the pointer as each file is taken up, between the boxes. Files are
// taken up on the run's own thread; the window is looked at on its own.
class ObservedRun : public StartRemovingCommand
{
public:
    using StartRemovingCommand::StartRemovingCommand;
    void fileStarted(qsizetype index, qsizetype count, const QString& path) override
    {
        StartRemovingCommand::fileStarted(index, count, path);
        // BlockingQueuedConnection runs the lambda on the application's thread and holds the run's
        // thread until it returns, so each note is taken before that file is processed.
        QMetaObject::invokeMethod(
            qApp,
            [this] {
                const Form1* form = OpenForm();
                // The application-wide override cursor is checked separately from the form's own
                // pointer value.
                const QCursor* wait = QGuiApplication::overrideCursor();
                seen << QStringLiteral("%1%2")
                            .arg(form->MousePointer())
                            .arg(wait && wait->shape() == Qt::WaitCursor ? "+wait" : "");
            },
            Qt::BlockingQueuedConnection);
    }
    QStringList seen;
};

} // namespace

TEST_F(StartRemovingTest, emptyStartOrEndString_onlyAsksForBoth_andLeavesThePointerAlone)
{
    const std::pair<QString, QString> inputs[] = { { "", "]" }, { "[", "" }, { "", "" } };
    for (const auto& [x, y] : inputs) {
        ui.messageBoxes.clear();
        form->ListView1->clear();
        form->Text1->setText(x);
        form->Text2->setText(y);
        // A Custom pointer shows whether the command touched the pointer at all; it must still be
        // Custom afterwards.
        form->setMousePointer(Form1::Custom);
        startRemoving();
        EXPECT_EQ(boxes(),
            QStringList {
                "|0|Fill out starting text (or character) and fill out ending text (or character)." });
        EXPECT_EQ(form->MousePointer(), Form1::Custom);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

TEST_F(StartRemovingTest, emptyList_saysSo_andLeavesThePointerAlone)
{
    form->setMousePointer(Form1::Custom);
    startRemoving();
    EXPECT_EQ(boxes(), QStringList { "|0|No files in list." });
    EXPECT_EQ(form->MousePointer(), Form1::Custom);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(StartRemovingTest, threeFilesOfWhichTheSecondLacksY_inListOrder_withTheBusyPointerThroughout)
{
    put("1.txt", "a[x]b");
    // "a[x" has X but no Y, so it is reported as not found and gets no output file.
    const QString second = put("2.txt", "a[x");
    put("3.txt", "[y]c");
    form->setMousePointer(Form1::Custom);

    // Built by hand rather than through the button, so that the fileStarted override is the one
    // used.
    ObservedRun run(ui, form->pointer(), *form->ListView1, form->removalInputs());
    run.run();

    EXPECT_EQ(boxes(), (QStringList { notFound(second), Done }));
    // With delimiters removed, "a[x]b" loses the whole "[x]" and becomes "ab", and "[y]c" becomes
    // "c".
    EXPECT_EQ(readBytes(out("1.txt")), "ab");
    EXPECT_FALSE(QFileInfo::exists(out("2.txt")));
    EXPECT_EQ(readBytes(out("3.txt")), "c");
    // The first file is taken up before the pointer changes; from then on the
    // busy pointer stays, the boxes showing the arrow over themselves.
    EXPECT_EQ(run.seen, (QStringList { "99", "11+wait", "11+wait" }));
    // Both boxes see the form's pointer at 11 but no override cursor, so the wait cursor is down
    // while each box is up.
    EXPECT_EQ(ui.pointers, (QStringList { "11", "11" }));
    EXPECT_EQ(form->MousePointer(), Form1::Arrow);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(form->ListView1->count(), 3);
}

TEST_F(StartRemovingTest, checkBoxValues_reachTheRemovalAsModesAndFlag)
{
    struct Case {
        int check10;
        int check2;
        QString replacement;
        QByteArray expected;
    };
    // Check10 at 0 keeps the delimiters and empties the stretch, at 1 removes both, and at 2
    // leaves the file alone; Check2 at 1 puts a line break inside; a replacement takes the
    // stretch's place.
    const Case cases[] = {
        { 0, 0, "", "a[]b" },
        { 1, 0, "", "ab" },
        { 2, 0, "", "a[x]b" }, // grayed: stretches stay
        { 0, 1, "", "a[\n]b" },
        { 0, 0, "*", "a[*]b" },
        { 1, 0, "*", "a*b" },
        { 2, 1, "", "a[x]b" },
    };
    // One file is reused, and each click writes out/a.txt again.
    put("a.txt", "a[x]b");
    for (const Case& c : cases) {
        CheckBoxValue::set(*form->Check10, c.check10);
        CheckBoxValue::set(*form->Check2, c.check2);
        form->Text5->setText(c.replacement);
        startRemoving();
        EXPECT_EQ(readBytes(out("a.txt")), c.expected) << c.check10 << " " << c.check2;
        // removalInputs reads the controls as they stand now, so each row's check box values must
        // show up as modes in the options.
        const RemovalOptions options = form->removalInputs();
        EXPECT_EQ(options.delimiterMode, DelimiterModeOf(c.check10));
        EXPECT_EQ(options.lineBreakFlag, LineBreakFlagOf(c.check2));
        EXPECT_EQ(options.replacement, c.replacement);
        EXPECT_EQ(options.resultsFolder, out());
    }
}

TEST_F(StartRemovingTest, outputPath_isResultsFolderSlashName_withOnlyTheRootRepaired)
{
    // A listed file named like a folder that exists makes the output fail, so
    // the report shows the output path exactly as it was formed.
    QDir(out()).mkdir("sub");
    struct Case {
        QString folder;
        QString name;
        QString outfile;
    };
    // The root is the only folder that gets no extra slash: "/" with "tmp" gives "/tmp", while a
    // folder already ending in "/" with "sub" gives a doubled slash.
    const Case cases[] = {
        { "/", "tmp", "/tmp" },
        { out() + "/", "sub", out() + "//sub" },
    };
    for (const Case& c : cases) {
        ui.messageBoxes.clear();
        form->ListView1->clear();
        form->Text3->setText(c.folder);
        put(c.name, "[x]");
        startRemoving();
        // Writing onto a folder fails; the first box reports the failure with the path, and the
        // last counts one failure out of one.
        ASSERT_EQ(ui.messageBoxes.size(), 3u) << c.folder.toStdString();
        EXPECT_TRUE(ui.messageBoxes[0].prompt.endsWith(" outfile: " + c.outfile))
            << boxes().join('\n').toStdString();
        EXPECT_EQ(ui.messageBoxes[0].title, "Application Error");
        EXPECT_EQ(boxes().last(), doneFailing(1, 1));
    }
    // A folder ending in "/" still writes into that folder.
    ui.messageBoxes.clear();
    form->ListView1->clear();
    // A doubled slash resolves to the same folder, so out//a.txt lands in out.
    form->Text3->setText(out() + "/");
    put("a.txt", "[x]y");
    startRemoving();
    EXPECT_EQ(boxes(), QStringList { Done });
    EXPECT_EQ(readBytes(out("a.txt")), "y");
}

TEST_F(StartRemovingTest, aListedNameWithoutSeparator_isTheWholeFileName)
{
    const QString previous = QDir::currentPath();
    // The bare name is resolved against the current folder, which is moved into in and restored
    // before the checks.
    ASSERT_TRUE(QDir::setCurrent(dir.filePath("in")));
    writeBytes(in("bare.txt"), "k[x]");
    form->ListView1->addItem("bare.txt");
    startRemoving();
    QDir::setCurrent(previous);
    EXPECT_EQ(boxes(), QStringList { Done });
    EXPECT_EQ(readBytes(out("bare.txt")), "k");
}

TEST_F(StartRemovingTest, twoFilesWithTheSameName_theSecondIsSkippedNotWrittenOverTheFirst)
{
    QDir(dir.path()).mkpath("in/one");
    QDir(dir.path()).mkpath("in/two");
    // Both files are named a.txt, so the second one's output would land on the first one's.
    put("one/a.txt", "first[x]");
    const QString second = put("two/a.txt", "second[y]");
    startRemoving();
    EXPECT_EQ(
        boxes(), (QStringList { "|0|Done.\n\n" + StartRemovingCommand::skippedMessage(1, { second }) }));
    EXPECT_EQ(readBytes(out("a.txt")), "first");
}

TEST_F(StartRemovingTest, resultsFolderIsTheFilesOwnFolder_replacesTheFileInPlace)
{
    // The CRLF ending checks that bytes outside the stretch pass through unchanged.
    const QString path = put("a.txt", "keep[drop]keep\r\n");
    form->Text3->setText(dir.filePath("in"));
    startRemoving();
    EXPECT_EQ(boxes(), QStringList { Done });
    EXPECT_EQ(readBytes(path), "keepkeep\r\n");
    // Replacing in place leaves no other file beside the input.
    EXPECT_EQ(QDir(dir.filePath("in")).entryList(QDir::Files), QStringList { "a.txt" });
}

TEST_F(StartRemovingTest, missingResultsFolder_reportsSteps158And160PerFile_andEndsSayingHowManyFailed)
{
    const QString missing = dir.filePath("no such folder");
    form->Text3->setText(missing);
    put("a.txt", "[x]");
    const QString b = put("b.txt", "nothing");
    put("c.txt", "[y]");
    startRemoving();
    // Each file holding X and Y fails twice: at step 158 when opening output in a missing folder,
    // then at step 160 with a bad descriptor. b.txt has no "[" and is only reported not found. The
    // end box counts 2 failures of 3.
    EXPECT_EQ(boxes(),
        (QStringList { failure(158, "No such file or directory", missing + "/a.txt"),
            failure(160, "Bad file descriptor", missing + "/a.txt"), notFound(b),
            failure(158, "No such file or directory", missing + "/c.txt"),
            failure(160, "Bad file descriptor", missing + "/c.txt"), doneFailing(2, 3) }));
    EXPECT_EQ(ui.pointers, QStringList(6, "11"));
    EXPECT_EQ(form->MousePointer(), Form1::Arrow);
    EXPECT_EQ(readBytes(in("a.txt")), "[x]");
    // The run leaves the inputs alone and does not create the missing results folder.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(StartRemovingTest, middlesCarryAcrossFiles_andASecondClickStartsAfresh)
{
    put("1.txt", "[k]");
    // A fresh run on "[x[k]]" cuts from the first "[" to the first "]", leaving "]". With 1.txt
    // run first the result is "[x]", so state from 1.txt reaches 2.txt.
    put("2.txt", "[x[k]]");
    startRemoving();
    EXPECT_EQ(readBytes(out("2.txt")), "[x]");
    // Removing 1.txt and clicking again shows the carried state does not outlast the click.
    form->ListView1->removeItem(0);
    startRemoving();
    EXPECT_EQ(readBytes(out("2.txt")), "]");
    EXPECT_EQ(boxes(), (QStringList { Done, Done }));
}

TEST_F(StartRemovingTest, emptyResultsFolder_asksForOne_andWritesNothing)
{
    // The process id keeps the name from clashing with another file.
    const QString name
        = QStringLiteral("vellumine-empty-folder-%1.txt").arg(QCoreApplication::applicationPid());
    put(name, "[x]");
    form->Text3->setText("");
    form->setMousePointer(Form1::Custom);
    startRemoving();
    EXPECT_EQ(boxes(), QStringList { "|0|" + StartRemovingCommand::emptyResultsFolderMessage() });
    // With an empty folder the output path would be "/" plus the name, so the test checks that
    // nothing was written at the root and removes the file if it was.
    EXPECT_FALSE(QFileInfo::exists("/" + name));
    QFile::remove("/" + name);
    EXPECT_EQ(form->MousePointer(), Form1::Custom);
}

// Stops as the third file is taken up, as the Stop button does from the window.
class StoppedRun : public StartRemovingCommand
{
public:
    using StartRemovingCommand::StartRemovingCommand;
    void fileStarted(qsizetype index, qsizetype count, const QString& path) override
    {
        StartRemovingCommand::fileStarted(index, count, path);
        // index counts from 0, so the stop is asked for as the second file starts; that file is
        // still finished, which gives 2 of 3 processed.
        if (index == 1)
            requestStop();
    }
};

TEST_F(StartRemovingTest, stop_endsAfterTheFileInHand_andSaysHowManyWereProcessed)
{
    for (const char* name : { "1.txt", "2.txt", "3.txt" })
        put(name, "a[x]b");
    StoppedRun run(ui, form->pointer(), *form->ListView1, form->removalInputs());
    const BatchRunSummary summary = run.run();
    EXPECT_TRUE(summary.stopped);
    EXPECT_EQ(boxes(), QStringList { "|0|Stopped. 2 of 3 files were processed." });
    EXPECT_EQ(readBytes(out("2.txt")), "ab");
    EXPECT_FALSE(QFileInfo::exists(out("3.txt")));
    EXPECT_EQ(form->MousePointer(), Form1::Arrow);
}
