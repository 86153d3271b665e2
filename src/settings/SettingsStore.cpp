#include "SettingsStore.h"

#include <QSettings>

// The organisation and application names place the store at
// ~/.config/Quillmark/Vellumine.conf (XDG_CONFIG_HOME honoured). QSettings
// replaces that file atomically on every sync.
#define VELLUMINE_OPEN_STORE(name)                                                                        \
    QSettings name(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quillmark"),             \
                   QStringLiteral("Vellumine"))

QString SettingsStore::read(const QString& key, const QString& defaultValue) const
{
    VELLUMINE_OPEN_STORE(store);
    const QVariant value = store.value(key);
    return value.isValid() ? value.toString() : defaultValue;
}

void SettingsStore::write(const QString& key, const QString& value)
{
    VELLUMINE_OPEN_STORE(store);
    store.setValue(key, value);
    store.sync();
}
