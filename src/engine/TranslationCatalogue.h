// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The program's texts in the user's language (QLocale(): LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG): loads <name>_<language>.qm from the installation's
// <prefix>/share/<name>/translations, reached from the program's own folder,
// or, in a build tree, from translations/ beside the program. English, the
// texts in the code, needs no catalogue; a missing one leaves them as they are.
class TranslationCatalogue
{
public:
    // Needs the QCoreApplication; the catalogue lives as long as it does.
    static bool install(const QString& name);
    // Qt's own texts (the help's "Usage:", dialog buttons), where the system has them.
    static bool installQt();
    static QString folderOf(const QString& name, const QString& programFolder);
};
