#pragma once

#include <QString>

// The per-user store of text values under application "Quillmark", section
// "Vellumine". Nothing is cached: every read goes to the store and every write
// reaches the disk before it returns, so a crash right after a change loses nothing.
class SettingsStore {
public:
    // Returns the stored text; defaultValue only when the key does not exist
    // (an existing empty value is a value).
    QString read(const QString& key, const QString& defaultValue = QString()) const;
    void write(const QString& key, const QString& value);
};
