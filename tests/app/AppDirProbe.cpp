// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the folder the program reports as its own; the link test runs it
// through a symbolic link.
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream(stdout) << QCoreApplication::applicationDirPath() << '\n';
    return 0;
}
