// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Form1.h"
#include "settings/SettingsStore.h"
#include "ui/FileListView.h"
#include "ui/ScriptedPlatformUi.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

// A main window over a scripted platform and a settings file of its own, for
// the tests of the commands that fill the file list.
class CommandFixture : public ::testing::Test
{
protected:
    QTemporaryDir configDir;
    SettingsStore store { configDir.filePath("Vellumine.conf") };
    ScriptedPlatformUi ui;
    Form1 form { ui, store, [] { return 50; } };

    QStringList entries() const { return form.ListView1->items(); }
    // The settings as a fresh reader sees them.
    QString stored(const QString& key) const
    {
        return SettingsStore(store.fileName()).read(key, "<missing>");
    }
};
