// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SettingsWriteReport.h"
#include "settings/SettingsStore.h"
#include "support/TestFiles.h"
#include "ui/ScriptedPlatformUi.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

// A store whose folder cannot be made (its name is taken by a file) fails
// every write; the user hears of it once, with the file and the reason.
TEST(SettingsWriteReport, failedWrites_areReportedOnce_namingTheFileAndTheReason)
{
    QTemporaryDir dir;
    testfiles::writeBytes(dir.filePath("taken"), "a file, not a folder");
    const QString file = dir.filePath("taken/Vellumine.ini");
    ScriptedPlatformUi ui;
    SettingsWriteReport report(ui);
    SettingsStore store(file);
    store.setWriteFailureHandler(
        [&](const QString& failed, const QString& reason) { report.report(failed, reason); });

    store.write(QStringLiteral("Text1"), QStringLiteral("a"));
    store.write(QStringLiteral("Text2"), QStringLiteral("b"));

    ASSERT_EQ(ui.messageBoxes.size(), 1u);
    EXPECT_EQ(ui.messageBoxes[0].prompt,
        SettingsWriteReport::message(file, QStringLiteral("its folder does not exist and cannot be made")));
    EXPECT_EQ(ui.messageBoxes[0].buttons, PlatformUi::Buttons::OkWithWarning);
}
