// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/TranslationCatalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace
{

// The translator is parented to the application, so it lives as long as the application does. It
// loads <name>_<language>.qm from `folder`, and it is deleted when loading or installing fails.
bool installFrom(const QString& folder, const QString& name)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(), name, QStringLiteral("_"), folder)
        && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

} // namespace

bool TranslationCatalogue::install(const QString& name)
{
    return installFrom(folderOf(name, QCoreApplication::applicationDirPath()), name);
}

bool TranslationCatalogue::installQt()
{
    return installFrom(QLibraryInfo::path(QLibraryInfo::TranslationsPath), QStringLiteral("qtbase"));
}

// Prefers the installed share folder, reached from the program's folder and cleaned of "..". When
// that is not a directory, as in a build tree, it falls back to translations/ beside the program,
// whether or not that folder exists.
QString TranslationCatalogue::folderOf(const QString& name, const QString& programFolder)
{
    // VELLUMINE_SHARE_FROM_BIN: <prefix>/share relative to <prefix>/bin, set
    // from the install directories at configure time.
    const QString installed = QDir::cleanPath(programFolder + QStringLiteral("/" VELLUMINE_SHARE_FROM_BIN "/")
        + name + QStringLiteral("/translations"));
    return QFileInfo(installed).isDir() ? installed : programFolder + QStringLiteral("/translations");
}
