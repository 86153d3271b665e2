// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/OpenForm.h"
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
    Answer messageBox(
        const QString& prompt, Buttons buttons = Buttons::OkOnly, const QString& title = QString()) override
    {
        const Form1* form = OpenForm();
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

    // Each box as "title|buttons|prompt", its buttons as a number: 0 OK, 4
    // Yes and No, 48 OK with the warning icon.
    QStringList boxes() const
    {
        QStringList shown;
        for (const auto& box : ui.messageBoxes)
            shown << QStringLiteral("%1|%2|%3").arg(box.title).arg(number(box.buttons)).arg(box.prompt);
        return shown;
    }

    static int number(PlatformUi::Buttons buttons)
    {
        switch (buttons) {
        case PlatformUi::Buttons::OkOnly:
            return 0;
        case PlatformUi::Buttons::YesNo:
            return 4;
        case PlatformUi::Buttons::OkWithWarning:
            return 48;
        }
        return -1;
    }
};
