// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the real window on a real display (run under xvfb-run): files picked
// in the real file dialog, X and Y typed, "Start Removing" clicked, every box
// answered by clicking its button; the written files must be byte for byte
// what vellumine-cli writes for the same inputs.
#include "app/OpenForm.h"
#include "settings/SettingsStore.h"
#include "support/TestFiles.h"
#include "ui/CheckBoxValue.h"
#include "ui/FileListView.h"
#include "ui/QtPlatformUi.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using testfiles::readBytes;
using testfiles::writeBytes;

namespace
{

// Answers whatever modal dialog comes up, the way a user would: picks the
// given files in a file dialog, presses OK in a message box. Notes each box.
class DialogAnswerer : public QObject
{
public:
    // Polls every 20 ms, so it keeps firing inside the nested event loop that a modal dialog runs.
    DialogAnswerer(QString folder, QStringList names)
        : m_folder(std::move(folder))
        , m_names(std::move(names))
    {
        connect(&m_timer, &QTimer::timeout, this, &DialogAnswerer::answer);
        m_timer.start(20);
    }

    QStringList boxes; // "title|text|pointer"

private:
    void answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            const Form1* form = OpenForm();
            // Looks at the form's own cursor here, unlike PointerRecordingUi, which looks at the
            // override cursor.
            boxes << box->windowTitle() + "|" + box->text() + "|" + QString::number(form->MousePointer())
                    + (form->cursor().shape() == Qt::WaitCursor ? "+wait" : "");
            // Clicking OK closes the box and lets the run go on.
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            dialog->setDirectory(m_folder);
            // Several files are given to the dialog as quoted names separated by spaces in its
            // name field.
            QStringList quoted;
            for (const QString& name : std::as_const(m_names))
                quoted << '"' + name + '"';
            auto* nameBox = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(nameBox, nullptr);
            // Typed as a person types, into the focused field.
            QApplication::setActiveWindow(dialog);
            nameBox->setFocus();
            nameBox->setText(quoted.join(' '));
            QTest::keyClick(nameBox, Qt::Key_Return);
        }
    }

    QString m_folder;
    QStringList m_names;
    QTimer m_timer;
};

void typeInto(QLineEdit* box, const QString& text)
{
    // Selecting all and deleting first makes the typed text replace whatever was there.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

void tickTo(QCheckBox* box, int value)
{
    // Each click moves the box to its next state; it clicks at x 8, on the box rather than its
    // label, until the value matches.
    while (CheckBoxValue::of(*box) != value)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

struct Inputs {
    QString x;
    QString y;
    QString replacement;
    int removeDelimiters;
    int addEnter;
};

QStringList cliArguments(const Inputs& in, const QString& outFolder)
{
    // The same X, Y and replacement with a separate output folder and -q; -d and -e are added only
    // when their check boxes are set.
    QStringList args { "-x", in.x, "-y", in.y, "-r", in.replacement, "-o", outFolder, "-q" };
    if (in.removeDelimiters)
        args << "-d";
    if (in.addEnter)
        args << "-e";
    return args;
}

} // namespace

TEST(WindowEndToEnd, typedInputsAndPickedFiles_giveTheSameFilesAsTheCommandLine)
{
    QTemporaryDir dir;
    const QString in = dir.filePath("in");
    // missing.txt is picked but never written.
    const QStringList names { "plain.txt", "utf8 é.txt", "no end.txt", "cp1252.txt", "lines.txt",
        "missing.txt" };
    writeBytes(in + "/plain.txt", "keep <b>drop</b> keep <b>x</b>.");
    writeBytes(in + "/utf8 é.txt", "Grüße <b>weg</b> bleibt\n<b>drop</b>");
    writeBytes(in + "/no end.txt", "only <b an opening");
    // Bytes that are not valid UTF-8 check that both sides treat such text the same way.
    writeBytes(in + "/cp1252.txt", "caf\xe9 <b>\x80</b> na\xefve");
    writeBytes(in + "/lines.txt", "a<b>drop</b>b\r\nc<b></b>d\r\n");

    SettingsStore store(dir.filePath("Vellumine.conf"));
    QtPlatformUi ui;
    // A fixed draw keeps the window's start from depending on chance.
    Form1 form(ui, store, [] { return 50; });
    form.Form_Load();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    // The answerer must exist before the click, because the click does not return until the file
    // dialog closes.
    DialogAnswerer answerer(in, names);
    QTest::mouseClick(form.PushButton1, Qt::LeftButton);
    QStringList listed;
    for (const QString& name : names)
        listed << in + "/" + name;
    ASSERT_EQ(form.ListView1->items(), listed);

    const Inputs runs[] = {
        { "<b", "</b>", "", 1, 0 },
        { "<b>", "</b>", "[*]", 0, 0 },
        { ">", "<", "", 0, 1 },
    };
    int run = 0;
    for (const Inputs& inputs : runs) {
        // Each run writes into its own window and cli folders, so no run sees another's files.
        const QString out = dir.filePath(QStringLiteral("window%1").arg(run));
        const QString cliOut = dir.filePath(QStringLiteral("cli%1").arg(run));
        ++run;
        QDir().mkpath(out);
        QDir().mkpath(cliOut);
        typeInto(form.Text1, inputs.x);
        typeInto(form.Text2, inputs.y);
        typeInto(form.Text5, inputs.replacement);
        typeInto(form.Text3, out);
        tickTo(form.Check10, inputs.removeDelimiters);
        tickTo(form.Check2, inputs.addEnter);
        answerer.boxes.clear();

        // Returns only after the run and all its boxes, which the answerer clicks away.
        QTest::mouseClick(form.PushButton8, Qt::LeftButton);

        QStringList expectedBoxes;
        QProcess cli;
        cli.start(testfiles::binaryPath("vellumine-cli"), cliArguments(inputs, cliOut) << listed);
        ASSERT_TRUE(cli.waitForFinished(30000));
        for (const QString& path : listed) {
            const QString name = path.section('/', -1);
            // Both sides must agree on whether a file was written, and written files must match
            // byte for byte; a file the CLI did not write is expected to get a not-found box.
            ASSERT_EQ(QFileInfo::exists(out + "/" + name), QFileInfo::exists(cliOut + "/" + name))
                << name.toStdString();
            if (QFileInfo::exists(cliOut + "/" + name))
                EXPECT_EQ(readBytes(out + "/" + name), readBytes(cliOut + "/" + name)) << name.toStdString();
            else
                expectedBoxes << "Vellumine|String not found in: " + path + "|11+wait";
        }
        expectedBoxes << "Vellumine|Done. The files have been modified.|11+wait";
        EXPECT_EQ(answerer.boxes, expectedBoxes) << inputs.x.toStdString();
        EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), QDir(cliOut).entryList(QDir::Files).size());
        EXPECT_EQ(form.MousePointer(), Form1::Arrow);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    // The first run could not find its strings in one file only.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("window0/no end.txt")));
    // X "<b" and Y "</b>" with delimiters removed take out "<b>drop</b>" and "<b>x</b>", leaving
    // the spaces that stood around them.
    EXPECT_EQ(readBytes(dir.filePath("window0/plain.txt")), "keep  keep .");
}
