#pragma once

#include "RemovalOptions.h"

#include <QString>
#include <QStringList>

// The parsed command line of vellumine-cli.
struct CommandLine {
    enum class Action { Run, Help, Version, UsageError };

    Action action = Action::UsageError;
    QString error; // for UsageError
    QString helpText; // for Help and UsageError
    RemovalOptions options;
    QStringList files;
    bool inPlace = false;
    bool quiet = false;
    RewriteEngine engine = RewriteEngine::Fast;

    // `arguments` includes the program name first.
    static CommandLine parse(const QStringList& arguments);
};
