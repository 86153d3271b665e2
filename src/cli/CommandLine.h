#pragma once

#include "RemovalOptions.h"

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

    Action action = Action::UsageError;
    QString error; // for UsageError
    QString helpText; // for Help and UsageError
    RemovalOptions options;
    QList<FolderRequest> folders; // scanned first, in order, before the files
    QStringList files;
    bool inPlace = false;
    bool quiet = false;
    RewriteEngine engine = RewriteEngine::Fast;

    // `arguments` includes the program name first.
    static CommandLine parse(const QStringList& arguments);
};
