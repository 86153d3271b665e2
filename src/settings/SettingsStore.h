// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QSettings;

// The per-user store of text values under application "Quillmark", section
// "Vellumine". Nothing is cached: every read goes to the store and every write
// reaches the disk before it returns, so a crash right after a change loses nothing.
class SettingsStore
{
public:
    // The user's own store (~/.config/Quillmark/Vellumine.ini, XDG_CONFIG_HOME honoured).
    SettingsStore() = default;
    // A store kept in the given file instead; tests use it to stay apart from each other.
    explicit SettingsStore(QString filePath);

    // Returns the stored text; defaultValue only when the key does not exist
    // (an existing empty value is a value).
    QString read(const QString& key, const QString& defaultValue = QString()) const;
    // A write the store could not make is handed, with the store's file and
    // the reason, to the failure handler (a copy of the store keeps it).
    void write(const QString& key, const QString& value);

    using WriteFailure = std::function<void(const QString& file, const QString& reason)>;
    void setWriteFailureHandler(WriteFailure handler) { m_writeFailure = std::move(handler); }

    // The file that holds the values.
    QString fileName() const;

private:
    std::unique_ptr<QSettings> open() const;

    QString m_filePath; // empty: the user's own store
    WriteFailure m_writeFailure;
};
