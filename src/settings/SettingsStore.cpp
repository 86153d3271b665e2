// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace
{

// Why QSettings could not write `file`: it says only "access" or "format".
QString reasonOf(QSettings::Status status, const QString& file)
{
    if (status == QSettings::FormatError)
        return QCoreApplication::translate(
            "SettingsStore", "its contents could not be written in its format");
    const QFileInfo info(file);
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        return QCoreApplication::translate("SettingsStore", "its folder does not exist and cannot be made");
    if (!folder.isWritable())
        return QCoreApplication::translate("SettingsStore", "its folder may not be written to");
    if (info.exists() && !info.isWritable())
        return QCoreApplication::translate("SettingsStore", "the file is read-only");
    return QCoreApplication::translate("SettingsStore", "the disk or the quota may be full");
}

} // namespace

SettingsStore::SettingsStore(QString filePath)
    : m_filePath(std::move(filePath))
{
}

// A fresh QSettings per call keeps nothing cached in the program: a value
// changed by another instance is seen at the next read. QSettings replaces the
// file atomically on every sync, and a file it cannot parse is rewritten whole
// at the next write, so a damaged store never stops the program.
std::unique_ptr<QSettings> SettingsStore::open() const
{
    if (m_filePath.isEmpty())
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
            QStringLiteral("Quillmark"), QStringLiteral("Vellumine"));
    return std::make_unique<QSettings>(m_filePath, QSettings::IniFormat);
}

QString SettingsStore::read(const QString& key, const QString& defaultValue) const
{
    const QVariant value = open()->value(key);
    if (!value.isValid())
        return defaultValue;
    // Every value we write is quoted as one text; an unquoted "a, b" typed into
    // the file by hand comes back as a list, which must not read as empty.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

void SettingsStore::write(const QString& key, const QString& value)
{
    const auto store = open();
    store->setValue(key, value);
    store->sync();
    if (store->status() != QSettings::NoError && m_writeFailure)
        m_writeFailure(store->fileName(), reasonOf(store->status(), store->fileName()));
}

QString SettingsStore::fileName() const
{
    return open()->fileName();
}
