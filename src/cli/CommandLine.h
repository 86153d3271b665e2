// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/RemovalOptions.h"

#include <QList>
#include <QString>
#include <QStringList>

// A folder to scan as "Add All Files In Folder" would, with its extension answer.
struct FolderRequest {
    QString folder;
    QString extension;
    friend bool operator==(const FolderRequest&, const FolderRequest&) = default;
};

// The parsed command line of vellumine-cli.
struct CommandLine {
    enum class Action { Run, Help, Version, UsageError };
    // What becomes of the results: written, or only shown.
    enum class Preview { None, List, Diff };
    enum class Colour { Auto, Always, Never };

    Action action = Action::UsageError;
    QString error; // for UsageError; empty when no argument was given at all
    QString helpText; // for Help
    QString usageText; // the synopsis, for UsageError
    RemovalOptions options;
    QList<FolderRequest> folders; // scanned first, in order, before the files
    QStringList filesFrom; // --files-from lists, read next, in order
    bool nulSeparated = false;
    QStringList files;
    bool inPlace = false;
    QString backupSuffix; // empty: no backups
    Preview preview = Preview::None;
    Colour colour = Colour::Auto;
    bool quiet = false;
    RewriteEngine engine = RewriteEngine::Fast;
    // --collect-middles: the file (- for standard output) that gets the run's
    // middles instead of any result being written.
    QString collectMiddles;
    // --carry-middles: lists the run starts with, in order.
    QStringList carryMiddles;

    // "-" among the files: standard input, its result to standard output.
    static bool isStandardStream(const QString& file) { return file == QLatin1String("-"); }
    // Only standard input is processed: a filter, quiet unless something fails.
    bool filterOnly() const;

    // `arguments` includes the program name first.
    static CommandLine parse(const QStringList& arguments);
};
