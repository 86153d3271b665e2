// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowCommandLine.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstring>

WindowCommandLine::Action WindowCommandLine::parse(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--") == 0)
            break;
        if (std::strcmp(argument, "-h") == 0 || std::strcmp(argument, "--help") == 0)
            return Action::Help;
        // -V as vellumine-cli spells it; -v, the first release's spelling, still works.
        if (std::strcmp(argument, "-V") == 0 || std::strcmp(argument, "--version") == 0
            || std::strcmp(argument, "-v") == 0)
            return Action::Version;
    }
    return Action::OpenWindow;
}

QString WindowCommandLine::helpText()
{
    return QCoreApplication::translate("WindowCommandLine",
        "Usage: vellumine [options]\n"
        "Opens the Vellumine window: list the files, type a start string X and an end\n"
        "string Y, and \"Start Removing\" removes every stretch from an X to the next Y\n"
        "in every file, writing each result under its own name into the results folder.\n"
        "Inputs and options are kept in ~/.config/Quillmark/Vellumine.ini.\n"
        "\n"
        "Options:\n"
        "  -h, --help     Displays help on commandline options.\n"
        "  -V, --version  Displays version information.\n"
        "\n"
        "Qt's own options are accepted as well, such as -platform NAME or -style NAME.\n"
        "\n"
        "Environment:\n"
        "  VELLUMINE_STARTUP_CHECK=1  start without holding the start-up picture, print\n"
        "                             which data files were found and the inputs the\n"
        "                             window came up with, then quit (status 0 when\n"
        "                             the window was shown); checks an installation.\n"
        "  VELLUMINE_NO_HOME_PAGE=1   never open the maker's home page at start-up\n"
        "                             (HomePageAtStart=0 in the .ini: for good).\n");
}

QString WindowCommandLine::versionText()
{
    return QStringLiteral("vellumine %1\n").arg(QStringLiteral(VELLUMINE_VERSION));
}

int WindowCommandLine::answer(Action action)
{
    QTextStream out(stdout);
    if (action == Action::Help)
        out << helpText();
    else if (action == Action::Version)
        out << versionText();
    return 0;
}
