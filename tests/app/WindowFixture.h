// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Form1.h"
#include "settings/SettingsStore.h"
#include "ui/FileListView.h"
#include "ui/ScriptedPlatformUi.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

// The scripted platform that also notes, at every message box, the window's
// pointer and whether the application-wide wait cursor is up.
class PointerRecordingUi : public ScriptedPlatformUi
{
public:
    int messageBox(const QString& prompt, int buttons = OkOnly, const QString& title = QString()) override
    {
        const Form1* form = Form1::instance();
        pointers << QStringLiteral("%1%2")
                        .arg(form ? form->MousePointer() : -1)
                        .arg(QGuiApplication::overrideCursor() ? QStringLiteral("+wait") : QString());
        return ScriptedPlatformUi::messageBox(prompt, buttons, title);
    }

    QStringList pointers;
};

// A main window over the scripted platform, with its settings in a
// temporary folder.
class WindowTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    SettingsStore store { dir.filePath("Vellumine.conf") };
    PointerRecordingUi ui;
    std::unique_ptr<Form1> form = std::make_unique<Form1>(ui, store, [] { return 50; });

    FileListView& list() { return *form->ListView1; }

    // Each box as "title|buttons|prompt".
    QStringList boxes() const
    {
        QStringList shown;
        for (const auto& box : ui.messageBoxes)
            shown << QStringLiteral("%1|%2|%3").arg(box.title).arg(box.buttons).arg(box.prompt);
        return shown;
    }
};
